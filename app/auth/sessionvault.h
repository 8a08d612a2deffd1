#pragma once

#include "auth/authsession.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

/**
 * @brief The session's secrets in the OS keychain (Secret Service, KWallet, Windows Credential
 * Manager): the session JSON under its key and the pending PKCE verifier beside it.
 *
 * The first request is the probe: when the keychain does not answer it within a short limit (or
 * says it cannot serve), the vault remembers that no keychain is available and every later request
 * ends at once: nothing is persisted and loads give none; there is no clear-text fallback.
 * Requests are carried out one at a time in the order they were made, so callers may start a
 * write without waiting for it. Copies share this state.
 */
class SessionVault {
public:
    /** How long the first request may take before the keychain counts as unavailable. */
    static constexpr std::chrono::milliseconds defaultProbeLimit{1500};

    /** @param service the keychain service name ("CorvantaAPI"); @param key the session's key. */
    SessionVault(QString service, QString key, std::chrono::milliseconds probeLimit = defaultProbeLimit);

    /** "sb-" + the first label of the backend's host name + "-auth-token". */
    [[nodiscard]] static QString keyFor(const QString& backendUrl);

    [[nodiscard]] QCoro::Task<std::optional<AuthSession>> loadSession() const;
    /** The writes end when the keychain has answered; the vault keeps their order whether awaited or not. */
    QCoro::Task<> saveSession(AuthSession session) const;
    QCoro::Task<> clearSession() const;

    [[nodiscard]] QCoro::Task<std::optional<QString>> loadCodeVerifier() const;
    QCoro::Task<> saveCodeVerifier(QString verifier) const;
    QCoro::Task<> clearCodeVerifier() const;

    /** A request is under way or waiting for its turn. */
    [[nodiscard]] bool isBusy() const;
    /** Whether a keychain answered the probe; none while no request has been answered or given up. */
    [[nodiscard]] std::optional<bool> available() const;

    [[nodiscard]] const QString& service() const { return m_service; }
    [[nodiscard]] const QString& key() const { return m_key; }

    struct Queue;

private:
    [[nodiscard]] QString verifierKey() const { return m_key + QStringLiteral("-code-verifier"); }

    QString m_service;
    QString m_key;
    std::shared_ptr<Queue> m_queue;
};
