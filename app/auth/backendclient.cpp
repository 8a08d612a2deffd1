#include "auth/backendclient.h"

BackendClient::BackendClient(QString vaultService, AuthTimings timings, QObject* parent)
    : QObject(parent), m_auth(m_http, std::move(vaultService), timings) {}

BackendClient& BackendClient::instance() {
    // Never destroyed: the client outlives every page and must not be torn down after the
    // application object during exit.
    static auto* client = new BackendClient();
    return *client;
}

QCoro::Task<> BackendClient::initialize(Settings settings) {
    if (m_auth.isInitialized())
        co_return;
    m_settings = settings;
    co_await m_auth.initialize(std::move(settings));
}

std::optional<QString> BackendClient::accessToken() const {
    const auto& session = m_auth.currentSession();
    if (!session)
        return std::nullopt;
    return session->accessToken;
}
