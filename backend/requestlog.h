#pragma once

#include "server.h"

#include <httplib.h>

#include <mutex>
#include <string>
#include <string_view>

namespace backend {

/**
 * @brief One line per request: method, path (never the query string), status, milliseconds.
 * Bodies and headers are never read, so no password or token can reach the log.
 */
class RequestLog {
public:
    explicit RequestLog(LogSink sink);

    /** Marks the start of the request this thread is serving. */
    void started();
    void finished(const httplib::Request& req, const httplib::Response& res);

    [[nodiscard]] static std::string line(std::string_view method, std::string_view path, int status, long long ms);

private:
    LogSink m_sink;
    std::mutex m_mutex;
};

} // namespace backend
