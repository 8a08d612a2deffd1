#include "main/authgatestate.h"

#include "api/corvantaapi.h"
#include "auth/authclient.h"
#include "main/confirmemailscreenstate.h"
#include "main/credits.h"
#include "main/pagefactory.h"
#include "screens/homescreenstate.h"
#include "screens/loginscreenstate.h"

AuthGateState::AuthGateState(AuthClient& auth, CorvantaApi& api, Credits& credits, PageFactory& pages, QObject* parent)
    : QObject(parent), m_api(api), m_credits(credits), m_pages(pages), m_session(auth.currentSession()) {
    m_route = currentRoute();
    m_page = buildPage(m_route);
    // The listener is told the current state at once: that starts the loads of a recovered session.
    auth.subscribe(this, [this](AuthEvent, const std::optional<AuthSession>& session) { onAuthEvent(session); });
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
    if (m_session) {
        m_credits.reload();
        checkConfirmation();
    }
}

void AuthGateState::noteSessionExpired() {
    m_notice = sessionExpiredNotice;
}

QCoro::Task<> AuthGateState::checkConfirmation() {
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
            checkConfirmation();
        co_return;
    }
    m_confirmed = status.value_or(false);
    reroute();
}

QCoro::Task<bool> AuthGateState::recheckConfirmation() {
    QPointer self(this);
    const std::optional<bool> status = co_await m_api.fetchConfirmationStatus();
    if (self && status) {
        m_confirmed = *status;
        reroute();
    }
    co_return status == true;
}

Page AuthGateState::currentRoute() const {
    if (!m_session)
        return Page::Login;
    if (!m_confirmed)
        return Page::Waiting;
    return *m_confirmed ? Page::Home : Page::ConfirmEmail;
}

void AuthGateState::reroute() {
    const Page route = currentRoute();
    if (route == m_route) {
        if (auto* home = qobject_cast<HomeScreenState*>(m_page.data()))
            home->setEmail(email());
        return;
    }
    PageState* previous = m_page;
    m_route = route;
    m_page = buildPage(route);
    emit pageChanged();
    // The old page's view may still read it until the loader has swapped pages.
    if (previous)
        previous->deleteLater();
}

PageState* AuthGateState::buildPage(Page route) {
    switch (route) {
    case Page::Login:
        return m_pages.login(m_notice, this);
    case Page::ConfirmEmail:
        return m_pages.confirmEmail(email(), this);
    case Page::Home:
        return m_pages.home(email(), this);
    default:
        return nullptr;
    }
}
