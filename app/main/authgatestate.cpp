#include "main/authgatestate.h"

#include "auth/authrefusal.h"
#include "auth/backendclient.h"
#include "core/forms/runrecord.h"
#include "core/present/blocks.h"
#include "main/confirmemailscreenstate.h"
#include "main/navigator.h"
#include "pro/batchscreenstate.h"
#include "pro/prohistoryscreenstate.h"
#include "screens/homescreenstate.h"
#include "screens/loginscreenstate.h"
#include "screens/servicescreenstate.h"
#include "views/creditstext.h"
#include "views/messagebus.h"

#include <QUrl>

AuthGateState::AuthGateState(BackendClient& client, const QString& preferencesPath, CorvantaApiTimeouts timeouts,
                             QObject* parent)
    : QObject(parent), m_client(client), m_api(client, timeouts), m_preferences(preferencesPath),
      m_session(client.auth().currentSession()) {
    reroute();
    // The listener is told the current state at once: that starts the loads of a recovered session.
    client.auth().subscribe(this,
                            [this](AuthEvent, const std::optional<AuthSession>& session) { onAuthEvent(session); });
}

QString AuthGateState::creditsText() const {
    return creditsPillText(m_credits);
}

QString AuthGateState::email() const {
    return m_session ? m_session->email().value_or(QString()) : QString();
}

void AuthGateState::onAuthEvent(const std::optional<AuthSession>& session) {
    m_session = session;
    if (!m_session) {
        m_confirmed.reset();
        ++m_sessionEpoch;
    } else {
        m_notice.reset();
    }
    reroute();
    if (m_session)
        startSessionLoads();
}

void AuthGateState::startSessionLoads() {
    _loadCredits();
    _checkConfirmation();
}

void AuthGateState::setCredits(core::CreditsSummary credits) {
    m_credits = std::move(credits);
    emit creditsChanged();
    if (auto* home = qobject_cast<HomeScreenState*>(m_page.data()))
        home->setCredits(m_credits);
}

QCoro::Task<std::optional<core::CreditsSummary>> AuthGateState::_loadCredits() {
    QPointer self(this);
    std::optional<core::CreditsSummary> summary;
    try {
        summary = co_await m_api.fetchCredits();
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    if (self)
        setCredits(*summary);
    co_return summary;
}

QCoro::Task<> AuthGateState::_checkConfirmation() {
    if (m_checkingConfirmation)
        co_return;
    m_checkingConfirmation = true;
    const int epoch = m_sessionEpoch;
    QPointer self(this);
    const std::optional<bool> status = co_await m_api.fetchConfirmationStatus();
    if (!self)
        co_return;
    m_checkingConfirmation = false;
    if (epoch != m_sessionEpoch) {
        // The answer was about a session that has ended; ask again for the one there is now.
        if (m_session)
            _checkConfirmation();
        co_return;
    }
    m_confirmed = status.value_or(false);
    reroute();
}

QCoro::Task<bool> AuthGateState::_recheckConfirmation() {
    QPointer self(this);
    const std::optional<bool> status = co_await m_api.fetchConfirmationStatus();
    if (self && status) {
        m_confirmed = *status;
        reroute();
    }
    co_return status == true;
}

QCoro::Task<> AuthGateState::_signIn(QString email, QString password) {
    try {
        co_await m_client.auth().signIn(std::move(email), std::move(password));
    } catch (const AuthRefusal& refusal) {
        throw PlainError(refusal.message());
    }
}

QCoro::Task<bool> AuthGateState::_signUp(QString email, QString password, QString country,
                                         std::optional<QString> region) {
    QPointer self(this);
    std::optional<AuthSession> session;
    const QString redirectTo = m_client.settings().websiteAddress + QStringLiteral("/dashboard");
    try {
        session = co_await m_client.auth().signUp(std::move(email), std::move(password), redirectTo);
    } catch (const AuthRefusal& refusal) {
        throw PlainError(refusal.message());
    }
    if (!session)
        co_return true;
    if (!self)
        co_return false;
    co_await m_api.recordSignupSignal(std::move(country), std::move(region), CorvantaApi::deviceFingerprintHash());
    if (!self)
        co_return false;
    co_await m_api.requestConfirmation();
    co_return false;
}

QCoro::Task<> AuthGateState::_sessionExpired() {
    m_notice = sessionExpiredNotice;
    Navigator::instance()->popToRoot();
    co_await m_client.auth().signOut();
}

QCoro::Task<RunResult> AuthGateState::_runAndRecord(core::ServiceDef service, core::TextMap values) {
    QPointer self(this);
    RunResult result = co_await m_api.runService(service, values);
    if (!self)
        co_return result;
    const std::optional<std::string> headline = core::headlineLine(core::buildAnswerBlocks(service, result.answer));
    core::RunRecord record{service.id, std::move(values), headline,
                           SharedPrefsLibraryStore::ranAtMs(result.receivedAt)};
    try {
        co_await m_library.addRun(std::move(record));
    } catch (const std::exception&) {
        // The answer matters more than the library entry.
    }
    // Recorded first: the new summary makes the home page reload its library, which must hold the run.
    if (self && result.usage)
        setCredits(core::mergeUsage(m_credits, *result.usage));
    co_return result;
}

void AuthGateState::_openService(const core::ServiceDef& service, std::optional<core::TextMap> initialValues) {
    auto* state = new ServiceScreenState(
        service,
        [this](const core::ServiceDef& run, const core::TextMap& values) { return _runAndRecord(run, values); },
        [this, service] { _openBatch(service); }, m_credits, [this] { return _loadCredits(); },
        [this] { return _sessionExpired(); }, m_drafts, std::move(initialValues),
        [this](const core::ServiceDef& next, std::optional<core::TextMap> values) {
            _openService(next, std::move(values));
        },
        m_client.settings().websiteAddress);
    Navigator::instance()->push(QStringLiteral("screens/ServiceScreen.qml"), {}, state);
}

void AuthGateState::_openBatch(const core::ServiceDef& service) {
    auto* state = new BatchScreenState(
        service, m_api, [this] { return _sessionExpired(); }, [this] { return _loadCredits(); });
    Navigator::instance()->push(QStringLiteral("pro/BatchScreen.qml"), {}, state);
}

void AuthGateState::_openProHistory() {
    auto* state = new ProHistoryScreenState(m_api, [this] { return _sessionExpired(); });
    Navigator::instance()->push(QStringLiteral("pro/ProHistoryScreen.qml"), {}, state);
}

void AuthGateState::_openPayrollBook() {
    MessageBus::instance()->show(QStringLiteral("The payroll book is not available in this build yet."));
}

QCoro::Task<> AuthGateState::signOut() {
    co_await m_client.auth().signOut();
}

QString AuthGateState::currentRoute() const {
    if (!m_session)
        return signedOutRoute;
    if (!m_confirmed)
        return waitingRoute;
    return *m_confirmed ? homeRoute : confirmRoute;
}

void AuthGateState::reroute() {
    const QString route = currentRoute();
    if (route == m_route) {
        if (auto* home = qobject_cast<HomeScreenState*>(m_page.data()))
            home->setEmail(email());
        return;
    }
    QObject* previous = m_page;
    m_route = route;
    m_page = buildPage(route);
    emit pageChanged();
    // The old page's view may still read it until the loader has swapped pages.
    if (previous)
        previous->deleteLater();
}

QObject* AuthGateState::buildPage(const QString& route) {
    if (route == signedOutRoute) {
        return new LoginScreenState(
            [this](QString email, QString password) { return _signIn(std::move(email), std::move(password)); },
            [this](QString email, QString password, QString country, std::optional<QString> region) {
                return _signUp(std::move(email), std::move(password), std::move(country), std::move(region));
            },
            m_notice, QUrl(m_client.settings().websiteAddress).host(), this);
    }
    if (route == confirmRoute) {
        return new ConfirmEmailScreenState(
            email(), [this] { return _recheckConfirmation(); }, [this] { return m_api.requestConfirmation(); },
            [this] { return signOut(); }, this);
    }
    if (route == homeRoute) {
        return new HomeScreenState(
            email(), m_credits, [this] { return signOut(); },
            [this](const core::ServiceDef& service, std::optional<core::TextMap> values) {
                _openService(service, std::move(values));
            },
            m_library, [this] { _openProHistory(); }, [this] { _openPayrollBook(); }, this);
    }
    return nullptr;
}
