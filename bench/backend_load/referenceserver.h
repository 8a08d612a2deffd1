#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace bench {

/**
 * @brief The yardstick: one epoll thread that answers every request at once with the same small
 * JSON reply, in one write, keep-alive or not as the client asks. What loopback HTTP costs here.
 */
class ReferenceServer {
public:
    ReferenceServer();
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    [[nodiscard]] int port() const { return m_port; }

private:
    void serve();

    int m_listener = -1;
    int m_epoll = -1;
    int m_wake = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace bench
