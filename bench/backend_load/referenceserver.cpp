#include "referenceserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace bench {

namespace {

constexpr std::string_view kBody = R"({"balance":999,"unlimited":false,"total_consumed":1,"total_purchased":0})";

struct Connection {
    std::string input;
};

/** Length of the first complete request in `input` (head and Content-Length body), or 0. */
std::size_t completeRequest(const std::string& input, bool& close) {
    const auto headEnd = input.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return 0;
    std::string head = input.substr(0, headEnd);
    for (char& c : head)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t length = 0;
    if (const auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
        length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    close = head.find("\r\nconnection: close") != std::string::npos;
    const std::size_t total = headEnd + 4 + length;
    return input.size() >= total ? total : 0;
}

std::string reply(bool close) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(kBody.size()) +
           (close ? "\r\nConnection: close" : "") + "\r\n\r\n" + std::string(kBody);
}

} // namespace

ReferenceServer::ReferenceServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listener, SOMAXCONN) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("The reference server cannot listen");
    m_port = ntohs(address.sin_port);
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    for (const int fd : {m_listener, m_wake}) {
        epoll_event event{EPOLLIN, {.fd = fd}};
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
    }
    m_thread = std::thread([this] { serve(); });
}

ReferenceServer::~ReferenceServer() {
    m_stopping = true;
    const std::uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
    m_thread.join();
    ::close(m_wake);
    ::close(m_epoll);
    ::close(m_listener);
}

void ReferenceServer::serve() {
    std::unordered_map<int, Connection> connections;
    const auto drop = [&](int fd) {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        connections.erase(fd);
    };
    epoll_event events[256];
    char buffer[16384];
    while (!m_stopping) {
        const int ready = ::epoll_wait(m_epoll, events, 256, -1);
        for (int i = 0; i < ready; ++i) {
            const int fd = events[i].data.fd;
            if (fd == m_wake)
                continue;
            if (fd == m_listener) {
                for (int client;
                     (client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                    const int yes = 1;
                    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                    epoll_event event{EPOLLIN, {.fd = client}};
                    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, client, &event);
                    connections[client];
                }
                continue;
            }
            Connection& connection = connections[fd];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                drop(fd);
                continue;
            }
            connection.input.append(buffer, static_cast<std::size_t>(got));
            bool close = false;
            for (std::size_t used; (used = completeRequest(connection.input, close)) > 0;) {
                connection.input.erase(0, used);
                const std::string text = reply(close);
                (void)!::send(fd, text.data(), text.size(), MSG_NOSIGNAL); // small enough for one write
                if (close)
                    break;
            }
            if (close)
                drop(fd);
        }
    }
    for (auto& [fd, connection] : connections)
        ::close(fd);
}

} // namespace bench
