#pragma once

#include "api/httpclient.h"
#include "auth/authsession.h"
#include "auth/sessionvault.h"
#include "common/settings.h"

#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

/** @brief How often the session is checked and how early its token is refreshed. */
struct AuthTimings {
    std::chrono::milliseconds checkInterval{30000};
    std::chrono::seconds refreshMargin{90};
    std::chrono::milliseconds requestDeadline{30000};
    /** How often the wall clock is read to notice a wake from sleep (a gap far longer than this). */
    std::chrono::milliseconds wakeWatchInterval{5000};
};

/**
 * @brief The backend client's authentication part: password sign-in, sign-up with PKCE and the
 * redirect address, sign-out, the current session, auth-state events and automatic refresh.
 * The session lives in the OS keychain (SessionVault) and is recovered by initialize(); nothing
 * the user waits for waits on a keychain write. Refusals of the auth service are raised as AuthRefusal; time-outs and
 * connection failures as TimeoutError and TransportError.
 */
class AuthClient : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(AuthEvent, const std::optional<AuthSession>&)>;

    /** @param vaultService the keychain service name; tests give their own to stay apart. */
    explicit AuthClient(HttpClient& http, QString vaultService = QStringLiteral("CorvantaAPI"),
                        AuthTimings timings = {}, QObject* parent = nullptr);

    /**
     * Recovers the persisted session, refreshes it when it is about to expire and starts the
     * refresh checks; then the client is settled. Only the first call does anything.
     */
    [[nodiscard]] QCoro::Task<> initialize(Settings settings);
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    /** The persisted session has been recovered (and refreshed when it was due). */
    [[nodiscard]] bool isSettled() const { return m_settled; }
    /** False once it is known that no keychain answers: the session then ends with the process. */
    [[nodiscard]] bool keepsSession() const { return m_vault.available() != false; }
    /** A keychain write (or read) has not ended yet; the app gives them a moment before it exits. */
    [[nodiscard]] bool isKeychainBusy() const { return m_vault.isBusy(); }

    /** The session at this moment, or none. */
    [[nodiscard]] const std::optional<AuthSession>& currentSession() const { return m_session; }

    /** Signs in with e-mail and password; emits signedIn. */
    [[nodiscard]] QCoro::Task<AuthSession> signIn(QString email, QString password);
    /**
     * Creates an account; the auth service's own confirmation link leads to redirectTo. Gives
     * the session (and emits signedIn) when the account may sign in at once, else none.
     */
    [[nodiscard]] QCoro::Task<std::optional<AuthSession>> signUp(QString email, QString password, QString redirectTo);
    /** Trades the auth code of a confirmation link for a session with the kept PKCE verifier. */
    [[nodiscard]] QCoro::Task<AuthSession> exchangeCodeForSession(QString authCode);
    /** Ends the session on the server when it can and locally always; emits signedOut. */
    [[nodiscard]] QCoro::Task<> signOut();

    /**
     * Calls the listener with the current state (initialSession) at once, or once the client is
     * settled, then with every change, for as long as context lives.
     */
    void subscribe(QObject* context, Listener listener);

Q_SIGNALS:
    /** One change of the session: the new session, or none after signedOut. */
    void authStateChanged(AuthEvent event, const std::optional<AuthSession>& session);
    void settled();

private:
    /** POSTs to the auth service; the bearer is the user's token when given, else the anon key. */
    [[nodiscard]] QCoro::Task<core::Json> call(QString pathAndQuery, core::Json body, std::optional<QString> userToken);
    [[nodiscard]] QCoro::Task<> refreshIfDue();
    void adoptSession(const AuthSession& session, AuthEvent event);
    void dropSession();
    void watchForWake();

    HttpClient& m_http;
    AuthTimings m_timings;
    Settings m_settings;
    SessionVault m_vault;
    std::optional<AuthSession> m_session;
    std::optional<QString> m_codeVerifier;
    bool m_initialized = false;
    bool m_settled = false;
    bool m_refreshing = false;
    QTimer m_refreshTimer;
    QTimer m_wakeTimer;
    qint64 m_lastWallMs = 0;
};
