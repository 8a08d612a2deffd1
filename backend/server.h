#pragma once

#include "backend/net/httpserver.h"
#include "backend/services/service.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace backend {

using Clock = std::function<std::chrono::system_clock::time_point()>;
/** Receives one finished line of the request log (no line feed). */
using LogSink = std::function<void(std::string_view line)>;

/** The anon key of the app's default build: the key the backend expects unless told otherwise. */
[[nodiscard]] std::string developmentAnonKey();

/**
 * @brief The local backend on one HTTP server: the auth service (/auth/v1), the service API
 * (/functions/v1/canadian-api) and the development outbox (/_dev/mail), over one SQLite database.
 */
class BackendServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 54321; // 0 picks a free port
        std::string dbPath = ":memory:";
        int jwtExpirySeconds = 3600;
        std::string anonKey = developmentAnonKey();
        bool requireEmailLink = false; // the auth service wants its own link followed first
        bool autoConfirm = false;      // the service API counts new accounts as confirmed
        int latencyMs = 0;
        bool fastPasswordHash = false; // argon2id at its minimum cost, for test suites
        bool rateLimit = true;         // password sign-ins and sign-ups limited per e-mail address and per client
        int threads = 4;               // threads that read requests and run their handlers
        HttpLimits limits;
        const ServiceTable* services = nullptr; // null: serviceTable(), every implemented service
        Clock clock;                            // empty: the system clock
        LogSink logSink;                        // empty: standard error
    };

    /** Opens (creating or migrating) the database. Throws std::runtime_error when it cannot. */
    explicit BackendServer(Options options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    /** Binds and serves on a thread of its own; returns the bound port. Throws when it cannot bind. */
    int start();
    /** Stops serving and waits for the server thread; safe to call twice. */
    void stop();

    [[nodiscard]] int port() const;
    /** "http://HOST:PORT" of the bound server. */
    [[nodiscard]] std::string origin() const;

    // Administration hooks (tests seed accounts through these; no HTTP route reaches them).
    /** Sets the account's credits; false when no account has this e-mail address. */
    bool setCredits(std::string_view email, std::int64_t balance, bool unlimited = false);
    /** Every history entry the account has (the history endpoint sends only the newest ones). */
    [[nodiscard]] std::int64_t runCount(std::string_view email);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace backend
