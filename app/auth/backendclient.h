#pragma once

#include "api/httpclient.h"
#include "auth/authclient.h"
#include "common/settings.h"

#include <QObject>

#include <QCoro/QCoroTask>

/**
 * @brief The backend client: the settings, the one HttpClient and the AuthClient. The app uses the
 * process-wide instance(); tests build their own against their own servers.
 */
class BackendClient : public QObject {
    Q_OBJECT
public:
    explicit BackendClient(QString vaultService = QStringLiteral("CorvantaAPI"), AuthTimings timings = {},
                           QObject* parent = nullptr);

    /** The process-wide client; it lives until the process ends. */
    [[nodiscard]] static BackendClient& instance();

    /** Takes the settings and initialises the auth client; a second call is skipped. */
    [[nodiscard]] QCoro::Task<> initialize(Settings settings);
    [[nodiscard]] bool isInitialized() const { return m_auth.isInitialized(); }

    [[nodiscard]] const Settings& settings() const { return m_settings; }
    [[nodiscard]] HttpClient& http() { return m_http; }
    [[nodiscard]] AuthClient& auth() { return m_auth; }

    /** The access token of the current session, or none when nobody is signed in. */
    [[nodiscard]] std::optional<QString> accessToken() const;

private:
    Settings m_settings;
    HttpClient m_http;
    AuthClient m_auth;
};
