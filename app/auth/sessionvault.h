#pragma once

#include "auth/authsession.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/**
 * @brief The session's secrets in the OS keychain (Secret Service, KWallet, Windows Credential
 * Manager): the session JSON under its key and the pending PKCE verifier beside it. When no
 * keychain answers, nothing is persisted and loads give none; there is no clear-text fallback.
 */
class SessionVault {
public:
    /** @param service the keychain service name ("CorvantaAPI"); @param key the session's key. */
    SessionVault(QString service, QString key);

    /** "sb-" + the first label of the backend's host name + "-auth-token". */
    [[nodiscard]] static QString keyFor(const QString& backendUrl);

    [[nodiscard]] QCoro::Task<std::optional<AuthSession>> loadSession() const;
    [[nodiscard]] QCoro::Task<> saveSession(AuthSession session) const;
    [[nodiscard]] QCoro::Task<> clearSession() const;

    [[nodiscard]] QCoro::Task<std::optional<QString>> loadCodeVerifier() const;
    [[nodiscard]] QCoro::Task<> saveCodeVerifier(QString verifier) const;
    [[nodiscard]] QCoro::Task<> clearCodeVerifier() const;

    [[nodiscard]] const QString& service() const { return m_service; }
    [[nodiscard]] const QString& key() const { return m_key; }

private:
    [[nodiscard]] QString verifierKey() const { return m_key + QStringLiteral("-code-verifier"); }

    QString m_service;
    QString m_key;
};
