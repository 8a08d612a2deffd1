#pragma once

// A plain TCP connection to the test backend, for requests that a client library would tidy up
// (chunked or compressed bodies, thousands of headers, a head sent slowly, broken request lines).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace backendtest {

struct RawReply {
    int status = 0;
    std::string head;
    std::string body;
};

class RawConnection {
public:
    explicit RawConnection(int port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawConnection() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    [[nodiscard]] bool connected() const { return m_fd >= 0; }

    /** False once the server no longer takes bytes (it closed or reset the connection). */
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /** True when the server has something to read (a reply, or its closing) within the wait. */
    bool readable(std::chrono::milliseconds wait) const {
        pollfd entry{m_fd, POLLIN, 0};
        return ::poll(&entry, 1, static_cast<int>(wait.count())) > 0;
    }

    /** Reads one reply framed by Content-Length; none when the server closed first or the wait passed. */
    std::optional<RawReply> readReply(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (true) {
            if (const auto reply = takeReply())
                return reply;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readable(left) || !receive(0))
                return std::nullopt;
        }
    }

    /** Whatever the server has sent so far, without waiting; "" when nothing is there. */
    std::string takeAvailable() {
        while (receive(MSG_DONTWAIT)) {}
        return std::exchange(m_input, {});
    }

    /** True when the server closes the connection within the wait (what it sent before is skipped). */
    bool closedWithin(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readable(left))
                return false;
            char buffer[4096];
            if (::recv(m_fd, buffer, sizeof buffer, 0) <= 0)
                return true;
        }
    }

private:
    bool receive(int flags) {
        char buffer[16384];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, flags);
        if (got <= 0)
            return false;
        m_input.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    std::optional<RawReply> takeReply() {
        const auto headEnd = m_input.find("\r\n\r\n");
        if (headEnd == std::string::npos)
            return std::nullopt;
        RawReply reply;
        reply.head = m_input.substr(0, headEnd);
        reply.status = reply.head.size() > 12 ? std::atoi(reply.head.c_str() + 9) : 0;
        std::size_t length = 0;
        for (std::string_view name : {"Content-Length: ", "content-length: "})
            if (const auto at = reply.head.find(name); at != std::string::npos)
                length = std::strtoul(reply.head.c_str() + at + name.size(), nullptr, 10);
        if (m_input.size() < headEnd + 4 + length)
            return std::nullopt;
        reply.body = m_input.substr(headEnd + 4, length);
        m_input.erase(0, headEnd + 4 + length);
        return reply;
    }

    int m_fd = -1;
    std::string m_input;
};

} // namespace backendtest
