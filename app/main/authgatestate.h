#pragma once

#include "api/corvantaapi.h"
#include "auth/authsession.h"
#include "core/forms/replies.h"
#include "core/registry/catalogue.h"
#include "core/textmap.h"
#include "main/gatecallbacks.h"
#include "stores/preferencestore.h"
#include "stores/sharedprefsdraftstore.h"
#include "stores/sharedprefslibrarystore.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>
#include <string>

class BackendClient;

/**
 * @brief A refusal of the auth service as the sign-in screen shows it: what() is "Exception: "
 * followed by the service's message.
 */
class PlainError : public std::runtime_error {
public:
    explicit PlainError(const std::string& message) : std::runtime_error("Exception: " + message), m_message(message) {}
    [[nodiscard]] const std::string& message() const noexcept { return m_message; }

private:
    std::string m_message;
};

/**
 * @brief The session gate: follows the auth session, routes between sign-in, waiting,
 * confirmation and home, owns the one CorvantaApi, the credits and the stores, and opens every
 * further page. The gate outlives every page it opens; their callbacks rely on that.
 */
class AuthGateState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    /** "signedOut", "waiting", "home" or "confirm". */
    Q_PROPERTY(QString route READ route NOTIFY pageChanged)
    /** The view-model of the routed page (null for the waiting page). */
    Q_PROPERTY(QObject* page READ page NOTIFY pageChanged)
    Q_PROPERTY(QString creditsText READ creditsText NOTIFY creditsChanged)

public:
    static inline const QString signedOutRoute = QStringLiteral("signedOut");
    static inline const QString waitingRoute = QStringLiteral("waiting");
    static inline const QString homeRoute = QStringLiteral("home");
    static inline const QString confirmRoute = QStringLiteral("confirm");
    static inline const QString sessionExpiredNotice = QStringLiteral("Your session expired, sign in again.");

    /** The client must be initialised and outlive the gate. */
    explicit AuthGateState(BackendClient& client, const QString& preferencesPath = PreferenceStore::defaultPath(),
                           CorvantaApiTimeouts timeouts = {}, QObject* parent = nullptr);

    [[nodiscard]] QString route() const { return m_route; }
    [[nodiscard]] QObject* page() const { return m_page; }
    [[nodiscard]] QString creditsText() const;

    [[nodiscard]] const std::optional<AuthSession>& session() const { return m_session; }
    [[nodiscard]] const std::optional<core::CreditsSummary>& credits() const { return m_credits; }
    [[nodiscard]] std::optional<bool> confirmed() const { return m_confirmed; }
    [[nodiscard]] bool checkingConfirmation() const { return m_checkingConfirmation; }
    [[nodiscard]] const std::optional<QString>& notice() const { return m_notice; }
    [[nodiscard]] CorvantaApi& api() { return m_api; }
    [[nodiscard]] SharedPrefsLibraryStore& libraryStore() { return m_library; }
    [[nodiscard]] SharedPrefsDraftStore& draftStore() { return m_drafts; }

    QCoro::Task<std::optional<core::CreditsSummary>> _loadCredits();
    QCoro::Task<> _checkConfirmation();
    QCoro::Task<bool> _recheckConfirmation();
    /** Auth refusals fail as PlainError; other failures pass through. */
    QCoro::Task<> _signIn(QString email, QString password);
    /** True when the new account must follow the auth service's link before signing in. */
    QCoro::Task<bool> _signUp(QString email, QString password, QString country, std::optional<QString> region);
    QCoro::Task<> _sessionExpired();
    QCoro::Task<RunResult> _runAndRecord(core::ServiceDef service, core::TextMap values);
    void _openService(const core::ServiceDef& service, std::optional<core::TextMap> initialValues);
    void _openBatch(const core::ServiceDef& service);
    void _openProHistory();
    void _openPayrollBook();
    QCoro::Task<> signOut();

signals:
    void pageChanged();
    void creditsChanged();

private:
    void onAuthEvent(const std::optional<AuthSession>& session);
    void startSessionLoads();
    void setCredits(core::CreditsSummary credits);
    [[nodiscard]] QString currentRoute() const;
    /** Builds the routed page when the route changed; otherwise hands the page its new inputs. */
    void reroute();
    [[nodiscard]] QObject* buildPage(const QString& route);
    [[nodiscard]] QString email() const;

    BackendClient& m_client;
    CorvantaApi m_api;
    PreferenceStore m_preferences;
    SharedPrefsLibraryStore m_library{m_preferences};
    SharedPrefsDraftStore m_drafts{m_preferences};

    std::optional<AuthSession> m_session;
    std::optional<core::CreditsSummary> m_credits;
    std::optional<bool> m_confirmed;
    bool m_checkingConfirmation = false;
    std::optional<QString> m_notice;
    // Raised by every event without a session: a confirmation check started for an earlier
    // session must not decide the routing of the next one.
    int m_sessionEpoch = 0;

    QString m_route;
    QPointer<QObject> m_page;
};
