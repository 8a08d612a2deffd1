#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

/** @brief One request as the stub server received it. */
struct RecordedRequest {
    std::string method;
    std::string target;                              // path with query, as sent
    std::multimap<std::string, std::string> headers; // names in lower case
    std::string body;

    [[nodiscard]] bool hasHeader(const std::string& name) const;
    [[nodiscard]] std::string header(const std::string& name) const;
};

/** @brief What the stub answers: a status and body, or a stall, or a connection cut mid-body. */
struct StubReply {
    int status = 200;
    std::string contentType = "application/json"; // empty: no Content-Type header
    std::string body;
    std::chrono::milliseconds stall{0};        // wait this long before answering
    bool dropMidBody = false;                  // announce the body, send half of it, close
    std::chrono::milliseconds dripInterval{0}; // send the body one byte at a time with this pause
    bool chunked = false;                      // no Content-Length: the body comes in chunks

    static StubReply json(int status, std::string body) {
        return StubReply{status, "application/json", std::move(body)};
    }
};

/**
 * @brief A scripted HTTP server (cpp-httplib) on an ephemeral loopback port, on its own thread.
 * Replies are set per method and path (without query); unscripted requests get 404 with an empty body.
 */
class StubServer {
public:
    using Handler = std::function<StubReply(const RecordedRequest&)>;

    StubServer();
    ~StubServer();

    void on(const std::string& method, const std::string& path, StubReply reply);
    void on(const std::string& method, const std::string& path, Handler handler);

    [[nodiscard]] QString origin() const;
    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    [[nodiscard]] std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    void clearRequests();
    /** Stops serving: later connections are refused. Stalled replies are released at once. */
    void stop();

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::map<std::string, Handler> m_handlers;
    std::vector<RecordedRequest> m_requests;
};
