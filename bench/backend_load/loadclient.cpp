#include "loadclient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <mutex>
#include <thread>

namespace bench {

namespace {

using SteadyClock = std::chrono::steady_clock;

enum class Outcome { answered, broken, timedOut };

struct Reply {
    int status = 0;
    bool serverCloses = false;
};

/** @brief A blocking client connection that reads replies framed by Content-Length. */
class Connection {
public:
    Connection(int port, std::chrono::seconds timeout) : m_port(port), m_timeout(timeout) {}
    ~Connection() { close(); }

    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }

    bool open() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval limit{static_cast<time_t>(m_timeout.count()), 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        const int yes = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(m_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return true;
        close();
        return false;
    }

    void close() {
        if (m_fd < 0)
            return;
        const linger reset{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(m_fd);
        m_fd = -1;
        m_input.clear();
    }

    /** Sends the request and reads its reply; `sawNothing` tells a connection closed before any reply byte. */
    Outcome exchange(const std::string& request, Reply& reply, bool& sawNothing) {
        sawNothing = true;
        if (::send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return errno == EAGAIN ? Outcome::timedOut : Outcome::broken;
        char buffer[16384];
        std::size_t headEnd = std::string::npos;
        std::size_t total = 0;
        while (true) {
            if (headEnd == std::string::npos && (headEnd = m_input.find("\r\n\r\n")) != std::string::npos)
                total = headEnd + 4 + readHead(m_input.substr(0, headEnd), reply);
            if (headEnd != std::string::npos && m_input.size() >= total) {
                m_input.erase(0, total);
                return Outcome::answered;
            }
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return Outcome::timedOut;
            if (got <= 0)
                return Outcome::broken;
            sawNothing = false;
            m_input.append(buffer, static_cast<std::size_t>(got));
        }
    }

private:
    /** Reads the status and framing of a reply head; returns the body's length. */
    static std::size_t readHead(std::string head, Reply& reply) {
        reply.status = head.size() > 12 ? std::atoi(head.c_str() + 9) : 0;
        for (char& c : head)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        reply.serverCloses = head.find("\r\nconnection: close") != std::string::npos;
        const auto at = head.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 17, nullptr, 10);
    }

    int m_port;
    std::chrono::seconds m_timeout;
    int m_fd = -1;
    std::string m_input;
};

struct ClientTally {
    std::vector<double> latenciesMs;
    std::int64_t errors = 0;
    std::int64_t timeouts = 0;
    std::int64_t answeredRuns = 0;
    std::int64_t reconnects = 0;
};

/** One request on a kept-alive (reopened when the server closed it) or a new connection. */
void sendOne(Connection& connection, const std::string& request, bool isRun, const LoadLevel& level,
             ClientTally& tally) {
    const auto started = SteadyClock::now();
    Reply reply;
    bool sawNothing = true;
    const bool reused = connection.isOpen();
    if (!reused && !connection.open()) {
        ++tally.errors;
        return;
    }
    Outcome outcome = connection.exchange(request, reply, sawNothing);
    // A kept-alive connection the server closed while idle: reopen it once, as HTTP clients do.
    if (outcome == Outcome::broken && reused && sawNothing) {
        ++tally.reconnects;
        connection.close();
        outcome = connection.open() ? connection.exchange(request, reply, sawNothing) : Outcome::broken;
    }
    if (outcome != Outcome::answered) {
        ++(outcome == Outcome::timedOut ? tally.timeouts : tally.errors);
        connection.close();
        return;
    }
    tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count());
    if (reply.status != 200)
        ++tally.errors;
    else if (isRun)
        ++tally.answeredRuns;
    if (!level.keepAlive || reply.serverCloses)
        connection.close();
}

double percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

} // namespace

std::string requestText(const std::string& method, const std::string& path, int port, const std::string& bearer,
                        const std::string& body, bool keepAlive) {
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                       "\r\nAuthorization: Bearer " + bearer + "\r\nContent-Type: application/json\r\n";
    if (!keepAlive)
        text += "Connection: close\r\n";
    if (method == "POST")
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + body;
}

LoadFigures runLoad(int port, const LoadLevel& level, const std::vector<ClientRequests>& requests) {
    std::vector<ClientTally> tallies(static_cast<std::size_t>(level.clients));
    std::latch ready(level.clients + 1);
    std::atomic<SteadyClock::time_point::rep> deadline{0};
    std::vector<std::thread> clients;
    clients.reserve(tallies.size());
    for (int i = 0; i < level.clients; ++i) {
        clients.emplace_back([&, i] {
            const ClientRequests& mine = requests[static_cast<std::size_t>(i) % requests.size()];
            ClientTally& tally = tallies[static_cast<std::size_t>(i)];
            Connection connection(port, level.timeout);
            ready.arrive_and_wait();
            const SteadyClock::time_point end{SteadyClock::duration(deadline.load())};
            for (bool run = true; SteadyClock::now() < end; run = !run)
                sendOne(connection, run ? mine.run : mine.credits, run, level, tally);
        });
    }
    const auto started = SteadyClock::now();
    deadline = (started + level.duration).time_since_epoch().count();
    ready.arrive_and_wait();
    for (auto& client : clients)
        client.join();

    LoadFigures figures;
    figures.seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    std::vector<double> all;
    for (ClientTally& tally : tallies) {
        all.insert(all.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
        figures.errors += tally.errors;
        figures.timeouts += tally.timeouts;
        figures.answeredRuns += tally.answeredRuns;
        figures.reconnects += tally.reconnects;
    }
    std::sort(all.begin(), all.end());
    figures.requests = static_cast<std::int64_t>(all.size());
    figures.p50Ms = percentile(all, 0.50);
    figures.p99Ms = percentile(all, 0.99);
    return figures;
}

} // namespace bench
