#include "auth/sessionvault.h"

#include "auth/keychainentry.h"

#include <QUrl>

SessionVault::SessionVault(QString service, QString key) : m_service(std::move(service)), m_key(std::move(key)) {}

QString SessionVault::keyFor(const QString& backendUrl) {
    const QString host = QUrl(backendUrl).host();
    return QStringLiteral("sb-%1-auth-token").arg(host.section(QLatin1Char('.'), 0, 0));
}

QCoro::Task<std::optional<AuthSession>> SessionVault::loadSession() const {
    const auto text = co_await keychainentry::read(m_service, m_key);
    if (!text)
        co_return std::nullopt;
    const core::Json stored = core::Json::parse(text->toStdString(), nullptr, false);
    co_return AuthSession::fromStored(stored);
}

QCoro::Task<> SessionVault::saveSession(AuthSession session) const {
    co_await keychainentry::write(m_service, m_key, QString::fromStdString(session.toJson().dump()));
}

QCoro::Task<> SessionVault::clearSession() const {
    co_await keychainentry::remove(m_service, m_key);
}

QCoro::Task<std::optional<QString>> SessionVault::loadCodeVerifier() const {
    co_return co_await keychainentry::read(m_service, verifierKey());
}

QCoro::Task<> SessionVault::saveCodeVerifier(QString verifier) const {
    co_await keychainentry::write(m_service, verifierKey(), verifier);
}

QCoro::Task<> SessionVault::clearCodeVerifier() const {
    co_await keychainentry::remove(m_service, verifierKey());
}
