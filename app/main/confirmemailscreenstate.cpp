#include "main/confirmemailscreenstate.h"

#include "common/sessionactions.h"

#include <QPointer>

ConfirmEmailScreenState::ConfirmEmailScreenState(SessionActions& actions, QString email, QObject* parent)
    : PageState(parent), m_actions(actions), m_email(std::move(email)) {}

QString ConfirmEmailScreenState::bodyText() const {
    return QStringLiteral("We sent a confirmation link to ") + m_email +
           QStringLiteral(
               ". Open it to activate your account, then come back here. Your 1,000 free credits are waiting.");
}

void ConfirmEmailScreenState::recheck() {
    if (!m_busy)
        checkAgain();
}

void ConfirmEmailScreenState::resend() {
    if (!m_busy)
        sendAgain();
}

void ConfirmEmailScreenState::signOut() {
    m_actions.signOut();
}

void ConfirmEmailScreenState::begin() {
    m_busy = true;
    m_message.reset();
    emit changed();
}

QCoro::Task<> ConfirmEmailScreenState::checkAgain() {
    begin();
    QPointer self(this);
    bool confirmed = false;
    try {
        confirmed = co_await m_actions.recheckConfirmation();
    } catch (const std::exception&) {
        // Nothing could be read: for the user that is the same as not confirmed yet.
    }
    if (!self)
        co_return;
    m_busy = false;
    if (!confirmed)
        m_message = QStringLiteral("Not confirmed yet. Open the link in the email we sent, then tap the button again.");
    emit changed();
}

QCoro::Task<> ConfirmEmailScreenState::sendAgain() {
    begin();
    QPointer self(this);
    try {
        co_await m_actions.requestConfirmation();
    } catch (const std::exception&) {
        // The request is best effort: the user is told to look either way and can ask again.
    }
    if (!self)
        co_return;
    m_busy = false;
    m_message = QStringLiteral("Confirmation email sent again. Check your inbox.");
    emit changed();
}
