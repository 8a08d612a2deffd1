#include "httpserver.h"

#include "httpconnection.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <stdexcept>
#include <thread>
#include <vector>

namespace backend {

namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// Accepting fails while the process has no descriptor left; connections that end free some.
constexpr std::chrono::milliseconds kAcceptRetry{50};

} // namespace

struct HttpServer::Impl {
    /** @brief The event loop and its listening socket; destroying it closes every connection. */
    struct Loop {
        net::io_context io;
        tcp::acceptor acceptor{io};
        net::steady_timer retry{io};
    };

    void accept() {
        loop->acceptor.async_accept(net::make_strand(loop->io),
                                    [this](boost::system::error_code ec, tcp::socket socket) {
                                        if (ec == net::error::operation_aborted)
                                            return;
                                        if (ec)
                                            return retryLater();
                                        std::make_shared<HttpConnection>(std::move(socket), service)->start();
                                        acceptWaiting();
                                        accept();
                                    });
    }

    // One accept per turn of the event loop would leave a crowd of new clients queued behind
    // every request in flight; take all that are waiting at once.
    void acceptWaiting() {
        for (;;) {
            boost::system::error_code ec;
            tcp::socket socket(net::make_strand(loop->io));
            loop->acceptor.accept(socket, ec);
            if (ec)
                return;
            std::make_shared<HttpConnection>(std::move(socket), service)->start();
        }
    }

    void retryLater() {
        loop->retry.expires_after(kAcceptRetry);
        loop->retry.async_wait([this](boost::system::error_code ec) {
            if (!ec)
                accept();
        });
    }

    HttpService service;
    std::unique_ptr<Loop> loop = std::make_unique<Loop>();
    std::vector<std::thread> threads;
};

HttpServer::HttpServer(HttpLimits limits, RequestHandler handler, ReplyObserver observer)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->service = {limits, std::move(handler), std::move(observer)};
}

HttpServer::~HttpServer() {
    stop();
}

int HttpServer::listen(const std::string& host, int port) {
    Impl::Loop& loop = *m_impl->loop;
    boost::system::error_code ec;
    const auto found = tcp::resolver(loop.io).resolve(host, std::to_string(port), tcp::resolver::passive, ec);
    const auto fail = [&] { return std::runtime_error("Cannot listen on " + host + ":" + std::to_string(port)); };
    if (ec || found.empty())
        throw fail();
    const tcp::endpoint endpoint = *found.begin();
    loop.acceptor.open(endpoint.protocol(), ec);
    if (!ec)
        loop.acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        loop.acceptor.bind(endpoint, ec);
    if (!ec)
        loop.acceptor.listen(net::socket_base::max_listen_connections, ec);
    if (!ec)
        loop.acceptor.non_blocking(true, ec);
    if (ec)
        throw fail();
    return loop.acceptor.local_endpoint().port();
}

void HttpServer::start(int threads) {
    m_impl->accept();
    for (int i = 0; i < std::max(1, threads); ++i)
        m_impl->threads.emplace_back([this] { m_impl->loop->io.run(); });
}

void HttpServer::stop() {
    if (m_impl->threads.empty())
        return;
    m_impl->loop->io.stop();
    for (std::thread& thread : m_impl->threads)
        thread.join();
    m_impl->threads.clear();
    m_impl->loop.reset();
}

} // namespace backend
