#include "requestlog.h"

#include <iostream>

namespace backend {

namespace {

/** The path with control characters and spaces replaced, so one request stays one line. */
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            c = '?';
    return out;
}

} // namespace

RequestLog::RequestLog(LogSink sink) : m_sink(std::move(sink)) {
    if (!m_sink)
        m_sink = [](std::string_view text) { std::cerr << text << '\n' << std::flush; };
}

void RequestLog::finished(const Request& req, const Response& res, std::chrono::steady_clock::duration took) {
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    const std::string text = line(req.method, req.path, res.status, ms);
    std::lock_guard lock(m_mutex);
    m_sink(text);
}

std::string RequestLog::line(std::string_view method, std::string_view path, int status, long long ms) {
    return printable(method) + ' ' + printable(path.substr(0, path.find('?'))) + ' ' + std::to_string(status) + ' ' +
           std::to_string(ms) + " ms";
}

} // namespace backend
