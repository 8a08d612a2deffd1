#include "backendfixture.h"
#include "rawhttp.h"

#include <memory>
#include <thread>
#include <vector>

using namespace backendtest;
using namespace std::chrono_literals;

namespace {

const std::string kHomeRequest = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

backend::BackendServer::Options shortDeadlines() {
    auto options = TestBackend::testOptions();
    options.limits.headDeadline = 300ms;
    options.limits.idleLimit = 300ms;
    return options;
}

/** A request from a client that waits at most two seconds for its answer. */
int promptStatus(const TestBackend& backend) {
    auto client = backend.client();
    client.set_read_timeout(2);
    const auto reply = client.Get("/");
    return reply ? reply->status : 0;
}

std::vector<std::unique_ptr<RawConnection>> openConnections(const TestBackend& backend, int count) {
    std::vector<std::unique_ptr<RawConnection>> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(std::make_unique<RawConnection>(backend.port()));
        EXPECT_TRUE(list.back()->connected());
    }
    return list;
}

TEST(ConnectionTest, ClientsSendingTheirHeadsSlowlyLockNobodyOut) {
    const TestBackend backend(shortDeadlines());
    auto slow = openConnections(backend, 40);
    for (auto& connection : slow)
        connection->send("POST /auth/v1/token HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    EXPECT_EQ(promptStatus(backend), 200);

    // A header line now and then does not stretch the head's deadline.
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(100ms);
        for (auto& connection : slow)
            connection->send("X-Slow: 1\r\n");
    }
    for (auto& connection : slow)
        EXPECT_TRUE(connection->closedWithin(2s));
}

TEST(ConnectionTest, IdleKeptAliveConnectionsHoldNoThread) {
    const TestBackend backend;
    auto idle = openConnections(backend, 200);
    for (auto& connection : idle) {
        connection->send(kHomeRequest);
        EXPECT_EQ(connection->readReply().value_or(RawReply{}).status, 200);
    }
    // Every one of them is still open and waiting for its next request.
    EXPECT_EQ(promptStatus(backend), 200);
    idle.front()->send(kHomeRequest);
    EXPECT_EQ(idle.front()->readReply().value_or(RawReply{}).status, 200);
}

TEST(ConnectionTest, IdleConnectionsAndUnfinishedHeadsAreClosed) {
    const TestBackend backend(shortDeadlines());
    RawConnection idle(backend.port());
    idle.send(kHomeRequest);
    ASSERT_EQ(idle.readReply().value_or(RawReply{}).status, 200);
    RawConnection silent(backend.port());
    RawConnection unfinished(backend.port());
    unfinished.send("GET / HTTP/1.1\r\n");

    EXPECT_TRUE(idle.closedWithin(2s));
    EXPECT_TRUE(silent.closedWithin(2s));
    EXPECT_TRUE(unfinished.closedWithin(2s));
}

// A reply written in pieces waits for the client's delayed acknowledgement between them; one
// written whole arrives whole.
TEST(ConnectionTest, RepliesOnAKeptAliveConnectionArriveWhole) {
    const TestBackend backend;
    const TestAccount account = backend.signUp();
    RawConnection connection(backend.port());
    const std::string credits = "GET /functions/v1/canadian-api/credits HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Authorization: Bearer " +
                                account.accessToken + "\r\n\r\n";
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(connection.send(credits));
        ASSERT_TRUE(connection.readable(2s));
        const std::string arrived = connection.takeAvailable();
        EXPECT_NE(arrived.find("\r\n\r\n"), std::string::npos) << i;
        EXPECT_EQ(arrived.back(), '}') << "request " << i << " got only: " << arrived;
    }
}

} // namespace
