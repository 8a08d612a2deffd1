// Runs racing for one account's credits over real HTTP: each run is charged whole or not at all.

#include "bookapitest.h"

#include <atomic>
#include <set>
#include <thread>

using namespace bookapitest;

namespace {

class BookCreditsTest : public BookApiTest {};

TEST_F(BookCreditsTest, TwentyRunsAtOnceSpendTheCreditsExactlyAndSeeEachOther) {
    const std::string business = createBusiness(ontarioBusiness());
    const std::string ann = addEmployee(business, {{"name", "Ann One"}, {"pay_basis", "salary"}});
    const std::string bo = addEmployee(business, {{"name", "Bo Two"}, {"pay_basis", "salary"}});
    ASSERT_TRUE(backend.server().setCredits(owner.email, 25)); // twelve runs of two lines, one credit over

    std::atomic<int> recorded{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 20; ++i)
        clients.emplace_back([&, i] {
            const std::string day = (i < 9 ? "0" : "") + std::to_string(i + 1);
            const HttpReply reply = post("/payroll-run", {{"business_id", business},
                                                          {"pay_date", "2026-06-" + day},
                                                          {"lines",
                                                           {{{"employee_id", ann}, {"gross_per_period", 1000}},
                                                            {{"employee_id", bo}, {"gross_per_period", 1000}}}}});
            (reply.status == 200 ? recorded : refused)++;
            EXPECT_TRUE(reply.status == 200 || reply.status == 402) << reply.body;
        });
    for (std::thread& client : clients)
        client.join();

    EXPECT_EQ(recorded.load(), 12);
    EXPECT_EQ(refused.load(), 8);
    EXPECT_EQ(get("/credits").json["balance"], 1);
    const Json runs = get("/payroll-runs?business_id=" + business).json["runs"];
    ASSERT_EQ(runs.size(), 12u);
    // Each run was worked out after the ones recorded before it: every cycle number is taken once.
    std::set<int> cycles;
    for (const Json& run : runs) {
        const Json detail = get("/payroll-run-detail?id=" + run["id"].get<std::string>()).json;
        cycles.insert(detail["lines"][0]["cycle_number"].get<int>());
    }
    EXPECT_EQ(cycles.size(), 12u);
    EXPECT_EQ(*cycles.rbegin(), 12);
    EXPECT_EQ(cents(get("/payroll-employee-history?employee_id=" + ann).json["totals"]["gross"]), 12 * 100000);
}

} // namespace
