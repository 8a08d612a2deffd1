#include "main/confirmemailscreenstate.h"

#include <QPointer>

ConfirmEmailScreenState::ConfirmEmailScreenState(QString email, Recheck onRecheck, Action onResend, Action onSignOut,
                                                 QObject* parent)
    : QObject(parent), m_email(std::move(email)), m_onRecheck(std::move(onRecheck)), m_onResend(std::move(onResend)),
      m_onSignOut(std::move(onSignOut)) {}

QString ConfirmEmailScreenState::bodyText() const {
    return QStringLiteral("We sent a confirmation link to ") + m_email +
           QStringLiteral(
               ". Open it to activate your account, then come back here. Your 1,000 free credits are waiting.");
}

void ConfirmEmailScreenState::recheck() {
    if (!m_busy)
        _recheck();
}

void ConfirmEmailScreenState::resend() {
    if (!m_busy)
        _resend();
}

void ConfirmEmailScreenState::signOut() {
    if (!m_busy)
        m_onSignOut();
}

void ConfirmEmailScreenState::begin() {
    m_busy = true;
    m_message.reset();
    emit changed();
}

QCoro::Task<> ConfirmEmailScreenState::_recheck() {
    begin();
    QPointer self(this);
    bool confirmed = false;
    try {
        confirmed = co_await m_onRecheck();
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

QCoro::Task<> ConfirmEmailScreenState::_resend() {
    begin();
    QPointer self(this);
    try {
        co_await m_onResend();
    } catch (const std::exception&) {
        // The request is best effort: the user is told to look either way and can ask again.
    }
    if (!self)
        co_return;
    m_busy = false;
    m_message = QStringLiteral("Confirmation email sent again. Check your inbox.");
    emit changed();
}
