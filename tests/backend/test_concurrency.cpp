#include "backendfixture.h"
#include "stubservices.h"

#include <thread>
#include <vector>

using namespace backendtest;
using core::Json;

namespace {

/** A route of the real services (small answers first) with inputs it answers, or none while no such service is
 * implemented. */
std::optional<std::pair<std::string, Json>> implementedRoute() {
    const std::pair<std::string, Json> candidates[] = {
        {"us-business-days", {{"date", "2026-01-15"}}},
        {"tax-categories", Json::object()},
        {"au-tax-categories", Json::object()},
        {"business-days", {{"province", "ON"}, {"date", "2026-01-15"}}},
        {"au-business-days", {{"state", "NSW"}, {"date", "2026-01-15"}}},
    };
    for (const auto& candidate : candidates)
        if (backend::serviceTable().contains(candidate.first))
            return candidate;
    return std::nullopt;
}

void runManyAtOnce(TestBackend& backend, const std::string& route, const Json& params) {
    constexpr int kClients = 50;
    constexpr int kRunsEach = 20;
    const TestAccount account = backend.signUp();
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&] {
            for (int run = 0; run < kRunsEach; ++run)
                if (backend.runService(account.accessToken, route, params).status == 200)
                    ++answered;
        });
    }
    for (auto& client : clients)
        client.join();

    EXPECT_EQ(answered.load(), kClients * kRunsEach);
    EXPECT_EQ(backend.apiGet("/credits", account.accessToken).json,
              Json({{"balance", 0}, {"unlimited", false}, {"total_consumed", 1000}, {"total_purchased", 0}}));
    EXPECT_EQ(backend.server().runCount(account.email), 1000);
    EXPECT_EQ(backend.apiGet("/app-history", account.accessToken).json["runs"].size(), 1000u);
    EXPECT_EQ(backend.runService(account.accessToken, route, params).status, 402);
}

TEST(ConcurrencyTest, FiftyClientsSpendExactlyTheThousandCreditsOfAnAccount) {
    const auto route = implementedRoute();
    if (!route)
        GTEST_SKIP() << "no implemented service to run yet";
    TestBackend backend;
    runManyAtOnce(backend, route->first, route->second);
}

TEST(ConcurrencyTest, OneCreditLeftIsSpentOnceWhateverTheRace) {
    TestBackend backend{stubOptions()};
    const TestAccount account = backend.signUp();
    ASSERT_TRUE(backend.server().setCredits(account.email, 1));
    std::atomic<int> answered{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 20; ++i)
        clients.emplace_back([&] {
            const int status = backend.runService(account.accessToken, "tax-categories").status;
            (status == 200 ? answered : refused)++;
            EXPECT_TRUE(status == 200 || status == 402) << status;
        });
    for (auto& client : clients)
        client.join();
    EXPECT_EQ(answered.load(), 1);
    EXPECT_EQ(refused.load(), 19);
    EXPECT_EQ(backend.apiGet("/credits", account.accessToken).json["balance"], 0);
}

} // namespace
