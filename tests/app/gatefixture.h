#pragma once

#include "api/httpclient.h"
#include "auth/backendclient.h"
#include "common/navigator.h"
#include "main/appservices.h"
#include "testsupport.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

/**
 * @brief The app's services with their gate over a backend client and a preference file of their
 * own, recording the routes the gate passes through. Pages are pushed on the given navigator, or
 * on one no stack view shows.
 */
class GateFixture {
public:
    /** @param vaultService the keychain entry of the session; a second fixture on it starts signed in. */
    explicit GateFixture(const Settings& settings, AuthTimings timings = {},
                         QString vaultService = uniqueVaultService(), Navigator* navigator = nullptr)
        : m_client(std::make_unique<BackendClient>(std::move(vaultService), timings)) {
        QCoro::waitFor(m_client->initialize(settings));
        m_services = std::make_unique<AppServices>(*m_client, navigator ? *navigator : m_navigator, preferencesPath());
        QObject::connect(&gate(), &AuthGateState::pageChanged, &gate(), [this] { m_routes.append(gate().route()); });
    }

    [[nodiscard]] AppServices& session() { return *m_services; }
    [[nodiscard]] AuthGateState& gate() { return m_services->gate(); }
    [[nodiscard]] Credits& credits() { return m_services->creditsState(); }
    [[nodiscard]] BackendClient& client() { return *m_client; }
    [[nodiscard]] QString preferencesPath() const { return m_dir.filePath(QStringLiteral("preferences.ini")); }
    /** Every route entered since the gate was built (the first one not included). */
    [[nodiscard]] const QList<Page>& routes() const { return m_routes; }
    void clearRoutes() { m_routes.clear(); }

    bool waitForRoute(Page route, int timeoutMs = 10000) {
        return waitUntil([&] { return gate().route() == route; }, timeoutMs);
    }

    template <typename State>
    [[nodiscard]] State* page() {
        return qobject_cast<State*>(gate().page());
    }

private:
    QTemporaryDir m_dir;
    Navigator m_navigator;
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<AppServices> m_services;
    QList<Page> m_routes;
};

/**
 * Waits for a task that should fail and gives the error when it is an Error (none otherwise).
 * QCoro::waitFor itself never returns from a task that throws.
 */
template <typename Error, typename T>
std::optional<Error> waitForFailure(QCoro::Task<T> task) {
    std::optional<Error> failure;
    QCoro::waitFor([](QCoro::Task<T> running, std::optional<Error>& caught) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (const Error& error) {
            caught = error;
        } catch (...) {}
    }(std::move(task), failure));
    return failure;
}

/** Follows the newest confirmation link the local backend's outbox holds for the address. */
inline bool confirmThroughOutbox(const QString& origin, const QString& email) {
    HttpClient http;
    const HttpResponse outbox =
        QCoro::waitFor(http.get(QUrl(origin + QStringLiteral("/_dev/mail.json")), {}, std::chrono::seconds(10)));
    const core::Json mails = core::Json::parse(outbox.body.toStdString()).at("mails");
    for (const core::Json& mail : mails) {
        if (mail.at("to") != email.toStdString())
            continue;
        const QUrl link(QString::fromStdString(mail.at("link").get<std::string>()));
        return QCoro::waitFor(http.get(link, {}, std::chrono::seconds(10))).status == 200;
    }
    return false;
}

/** How many mails the outbox holds for the address. */
inline int outboxCount(const QString& origin, const QString& email) {
    HttpClient http;
    const HttpResponse outbox =
        QCoro::waitFor(http.get(QUrl(origin + QStringLiteral("/_dev/mail.json")), {}, std::chrono::seconds(10)));
    const core::Json reply = core::Json::parse(outbox.body.toStdString());
    int count = 0;
    for (const core::Json& mail : reply.at("mails"))
        count += mail.at("to") == email.toStdString() ? 1 : 0;
    return count;
}
