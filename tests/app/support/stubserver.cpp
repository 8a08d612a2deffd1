#include "stubserver.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

bool RecordedRequest::hasHeader(const std::string& name) const {
    return headers.count(lower(name)) > 0;
}

std::string RecordedRequest::header(const std::string& name) const {
    const auto found = headers.find(lower(name));
    return found == headers.end() ? std::string() : found->second;
}

StubServer::StubServer() : m_server(std::make_unique<httplib::Server>()) {
    const auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest recorded{req.method, req.target, {}, req.body};
        for (const auto& [name, value] : req.headers)
            recorded.headers.emplace(lower(name), value);
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(recorded);
            const auto found = m_handlers.find(req.method + " " + req.path);
            if (found != m_handlers.end())
                handler = found->second;
        }
        const StubReply reply = handler ? handler(recorded) : StubReply{404, "", ""};
        if (reply.stall.count() > 0) {
            std::unique_lock lock(m_mutex);
            m_stopping.wait_for(lock, reply.stall, [this] { return m_stopped; });
        }
        res.status = reply.status;
        const std::string type = reply.contentType;
        if (reply.dropMidBody) {
            const std::string half = reply.body.substr(0, reply.body.size() / 2);
            res.set_content_provider(reply.body.size(), type.empty() ? "application/octet-stream" : type.c_str(),
                                     [half](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0 && !half.empty())
                                             sink.write(half.data(), half.size());
                                         return offset == 0 && !half.empty();
                                     });
            return;
        }
        if (reply.chunked) {
            res.set_chunked_content_provider(type.empty() ? "application/octet-stream" : type.c_str(),
                                             [body = reply.body](size_t offset, httplib::DataSink& sink) {
                                                 constexpr size_t piece = 4096;
                                                 if (offset < body.size())
                                                     sink.write(body.data() + offset,
                                                                std::min(piece, body.size() - offset));
                                                 if (offset + piece >= body.size())
                                                     sink.done();
                                                 return true;
                                             });
            return;
        }
        if (reply.dripInterval.count() > 0) {
            res.set_content_provider(
                reply.body.size(), type.empty() ? "application/octet-stream" : type.c_str(),
                [this, body = reply.body, pause = reply.dripInterval](size_t offset, size_t, httplib::DataSink& sink) {
                    {
                        std::unique_lock lock(m_mutex);
                        if (m_stopping.wait_for(lock, pause, [this] { return m_stopped; }))
                            return false;
                    }
                    sink.write(body.data() + offset, 1);
                    return true;
                });
            return;
        }
        res.body = reply.body;
        if (!type.empty())
            res.set_header("Content-Type", type);
    };
    // One request per connection: an idle kept-alive connection would hold stop() for seconds.
    m_server->set_keep_alive_max_count(1);
    m_server->Get(".*", serve);
    m_server->Post(".*", serve);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only reaches a server that has started its loop.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StubServer::~StubServer() {
    stop();
}

void StubServer::on(const std::string& method, const std::string& path, StubReply reply) {
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

void StubServer::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(m_mutex);
    m_handlers[method + " " + path] = std::move(handler);
}

QString StubServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

std::vector<RecordedRequest> StubServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> StubServer::requestsTo(const std::string& path) const {
    std::vector<RecordedRequest> matching;
    for (const RecordedRequest& request : requests())
        if (request.target.substr(0, request.target.find('?')) == path)
            matching.push_back(request);
    return matching;
}

void StubServer::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void StubServer::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stopping.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}
