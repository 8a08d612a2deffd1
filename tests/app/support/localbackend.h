#pragma once

#include "common/settings.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace backend {
class BackendServer;
}

/** @brief The local backend in this process on an ephemeral port, over an in-memory database. */
class LocalBackend {
public:
    struct Options {
        int jwtExpirySeconds = 3600;
        bool autoConfirm = false;
    };

    explicit LocalBackend(Options options);
    LocalBackend() : LocalBackend(Options{}) {}
    ~LocalBackend();

    [[nodiscard]] Settings settings() const;
    [[nodiscard]] QString origin() const;
    [[nodiscard]] backend::BackendServer& server() { return *m_server; }
    /** The backend's request log so far. */
    [[nodiscard]] QStringList logLines() const;

private:
    std::unique_ptr<backend::BackendServer> m_server;
    mutable std::mutex m_logMutex;
    QStringList m_log;
};
