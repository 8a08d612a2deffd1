#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

/** @brief One load level: how many clients, for how long, over kept-alive or new connections. */
struct LoadLevel {
    int clients = 50;
    bool keepAlive = true;
    std::chrono::milliseconds duration{3000};
    std::chrono::seconds timeout{10}; // a reply slower than this counts as a time-out
};

/** @brief The two requests every client alternates: an app-run and a credits read, each a full HTTP text. */
struct ClientRequests {
    std::string run;
    std::string credits;
};

struct LoadFigures {
    std::int64_t requests = 0;     // answered, whatever the status
    std::int64_t errors = 0;       // broken connections and statuses other than 200
    std::int64_t timeouts = 0;     // replies that did not come within the time-out
    std::int64_t answeredRuns = 0; // app-runs answered 200: what the server must have charged
    std::int64_t reconnects = 0;   // kept-alive connections the server closed and the client reopened
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;

    [[nodiscard]] double perSecond() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
};

/**
 * Starts `level.clients` threads at once against 127.0.0.1:`port`; client i sends requests[i % size],
 * app-run then credits, until the duration is over. Connections close with a reset, so many new
 * connections do not run the machine out of ports in TIME_WAIT.
 */
[[nodiscard]] LoadFigures runLoad(int port, const LoadLevel& level, const std::vector<ClientRequests>& requests);

/** An HTTP/1.1 request text for 127.0.0.1:`port`. */
[[nodiscard]] std::string requestText(const std::string& method, const std::string& path, int port,
                                      const std::string& bearer, const std::string& body, bool keepAlive);

} // namespace bench
