#include "server.h"

#include "api/accountstore.h"
#include "api/apiroutes.h"
#include "api/runstore.h"
#include "auth/authroutes.h"
#include "auth/userstore.h"
#include "context.h"
#include "http.h"
#include "mail/mailroutes.h"
#include "requestlog.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace backend {

namespace {

constexpr std::size_t kMaxBodyBytes = 1 << 20;

/** The host as it stands in a URL that a browser on this machine can open. */
std::string urlHost(const std::string& host) {
    if (host == "0.0.0.0" || host.empty())
        return "127.0.0.1";
    if (host == "::")
        return "[::1]";
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

void sendHomePage(const httplib::Request&, httplib::Response& res) {
    sendHtml(res, 200,
             "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>corvanta-backend</title></head>"
             "<body><h1>corvanta-backend</h1><p>The local backend of CorvantaAPI is running. "
             "Its mail lands in the <a href=\"/_dev/mail\">outbox</a>.</p></body></html>\n");
}

} // namespace

std::string developmentAnonKey() {
    return CORVANTA_DEV_ANON_KEY;
}

struct BackendServer::Impl {
    explicit Impl(Options options) : ctx(std::move(options)), log(ctx.options.logSink) {}

    void configure() {
        // The library's default also sets SO_REUSEPORT, which would let a second backend share the
        // port unnoticed; it also listens with a backlog of 5, which refuses bursts of clients.
        http.set_socket_options([this](int socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listeningSocket = socket;
        });
        const auto threads = static_cast<std::size_t>(std::max(1, ctx.options.threads));
        http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        http.set_payload_max_length(kMaxBodyBytes);
        http.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            log.started();
            if (ctx.options.latencyMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(ctx.options.latencyMs));
            return httplib::Server::HandlerResponse::Unhandled;
        });
        http.set_logger([this](const httplib::Request& req, const httplib::Response& res) { log.finished(req, res); });
        http.set_error_handler(
            httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
                if (!res.body.empty())
                    return httplib::Server::HandlerResponse::Unhandled;
                sendJson(res, res.status, {{"error", res.status == 404 ? "Not found" : "Request failed"}});
                return httplib::Server::HandlerResponse::Handled;
            }));
        http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            sendJson(res, 500, {{"error", "Internal error of the local backend"}});
        });
        http.Get("/", sendHomePage);
        registerAuthRoutes(http, ctx);
        registerApiRoutes(http, ctx);
        registerDevMailRoutes(http, ctx);
    }

    ServerContext ctx;
    RequestLog log;
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    int listeningSocket = -1;
    int port = 0;
};

BackendServer::BackendServer(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {
    m_impl->configure();
}

BackendServer::~BackendServer() {
    stop();
}

int BackendServer::start() {
    Impl& m = *m_impl;
    if (m.thread.joinable())
        throw std::logic_error("The backend is already started");
    const std::string& host = m.ctx.options.host;
    const int wanted = m.ctx.options.port;
    m.port = wanted == 0 ? m.http.bind_to_any_port(host) : (m.http.bind_to_port(host, wanted) ? wanted : -1);
    if (m.port <= 0)
        throw std::runtime_error("Cannot listen on " + host + ":" + std::to_string(wanted));
    ::listen(m.listeningSocket, SOMAXCONN); // a second listen() only enlarges the backlog
    m.ctx.origin = "http://" + urlHost(host) + ":" + std::to_string(m.port);
    m.listenEnded = false;
    m.thread = std::thread([&m] {
        m.http.listen_after_bind();
        m.listenEnded = true;
    });
    // The socket already listens; waiting for the accept loop makes stop() always reach it.
    while (!m.http.is_running() && !m.listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (m.listenEnded) {
        m.thread.join();
        throw std::runtime_error("The backend stopped right after it started");
    }
    return m.port;
}

void BackendServer::stop() {
    Impl& m = *m_impl;
    if (!m.thread.joinable())
        return;
    m.http.stop();
    m.thread.join();
}

int BackendServer::port() const {
    return m_impl->port;
}

std::string BackendServer::origin() const {
    return m_impl->ctx.origin;
}

bool BackendServer::setCredits(std::string_view email, std::int64_t balance, bool unlimited) {
    return m_impl->ctx.db.locked(
        [&](const Connection& c) { return accounts::setCredits(c, email, balance, unlimited); });
}

std::int64_t BackendServer::runCount(std::string_view email) {
    return m_impl->ctx.db.locked([&](const Connection& c) -> std::int64_t {
        const auto user = users::byEmail(c, email);
        return user ? runs::countOf(c, user->id) : 0;
    });
}

} // namespace backend
