// The government ledger: remittances marked paid and open again, voided runs and their reversals, reminders.

#include "backend/services/calendar/date.h"
#include "bookapitest.h"

using namespace bookapitest;

namespace {

class BookLedgerTest : public BookApiTest {
protected:
    std::string business =
        createBusiness({{"name", "Golden Tacos"}, {"country", "us"}, {"region", "CA"}, {"frequency", "biweekly"}});
    std::string employee = addEmployee(business, {{"name", "Jane Doe"},
                                                  {"pay_basis", "salary"},
                                                  {"vacation_mode", "percent"},
                                                  {"vacation_rate", 4},
                                                  {"vacation_balance_money", 100}});

    Json ledger() const { return get("/payroll-ledger?business_id=" + business).json; }
    Json entryOf(const Json& entries, const std::string& payee, const std::string& status) const {
        for (const Json& entry : entries)
            if (entry["payee"] == payee && entry["status"] == status)
                return entry;
        return nullptr;
    }
    Json vacationBank() const {
        return get("/payroll-employees?business_id=" + business).json["employees"][0]["vacation_balance_money"];
    }
};

TEST_F(BookLedgerTest, MarkingPaidAndOpenAgainChangesOnlyWhatIsNotSoAlready) {
    runPayroll(business, "2026-03-13", {{{"employee_id", employee}, {"gross_per_period", 3000}}});
    const Json irs = entryOf(ledger()["entries"], "IRS (Form 941)", "open");
    ASSERT_TRUE(irs.is_object());
    const std::string id = irs["id"];

    const HttpReply paid = post("/payroll-ledger-paid", {{"id", id}});
    ASSERT_EQ(paid.status, 200);
    EXPECT_EQ(paid.json["entry"]["status"], "paid");
    EXPECT_EQ(paid.json["entry"]["paid_by"], owner.email);
    EXPECT_THAT(paid.json["entry"].value("paid_at", ""), ::testing::MatchesRegex(backendtest::kIsoUtcPattern));
    clock.advance(std::chrono::minutes(1));
    EXPECT_EQ(post("/payroll-ledger-paid", {{"id", id}}).json["entry"]["paid_at"], paid.json["entry"]["paid_at"]);
    const Json owed = ledger()["owed"];
    for (const Json& payee : owed)
        EXPECT_NE(payee["payee"], "IRS (Form 941)") << "a paid remittance is not owed";

    EXPECT_EQ(post("/payroll-ledger-reopen", {{"id", id}}).json["entry"]["status"], "open");
    EXPECT_FALSE(post("/payroll-ledger-reopen", {{"id", id}}).json["entry"].contains("paid_at"));
    const Json audit = get("/payroll-audit?business_id=" + business).json["entries"];
    EXPECT_EQ(audit[0]["action"], "ledger_reopened");
    EXPECT_EQ(audit[1]["action"], "ledger_marked_paid");
    EXPECT_EQ(audit[2]["action"], "run_created");
}

TEST_F(BookLedgerTest, AVoidKeepsTheRunAndRecordsAReversalWithoutRefundingCredits) {
    const Json made = runPayroll(business, "2026-03-13", {{{"employee_id", employee}, {"gross_per_period", 3000}}});
    const std::string runId = made["run"]["id"];
    EXPECT_EQ(vacationBank(), 220.0); // 100 + 4% of 3,000
    const Json paidEntry = entryOf(ledger()["entries"], "IRS (Form 941)", "open");
    ASSERT_EQ(post("/payroll-ledger-paid", {{"id", paidEntry["id"]}}).status, 200);
    const Json credits = get("/credits").json;

    const HttpReply voided = post("/payroll-run-void", {{"run_id", runId}});
    ASSERT_EQ(voided.status, 200) << voided.body;
    const Json& original = voided.json["run"];
    const Json& reversal = voided.json["reversal"];
    EXPECT_EQ(original["status"], "voided");
    EXPECT_EQ(original["voided_by"], owner.email);
    EXPECT_EQ(original["reversed_by"], reversal["id"]);
    EXPECT_EQ(reversal["status"], "reversal");
    EXPECT_EQ(reversal["kind"], "adjustment");
    EXPECT_EQ(reversal["label"], "Reversal");
    EXPECT_EQ(reversal["reversal_of"], runId);
    EXPECT_EQ(cents(reversal["totals"]["gross"]), -cents(made["run"]["totals"]["gross"]));
    expectBalanced(reversal["totals"]["journal"]);
    EXPECT_EQ(get("/credits").json, credits) << "the calculation work was done";
    EXPECT_EQ(vacationBank(), 100.0) << "the run's accrual is taken back";

    const Json runs = get("/payroll-runs?business_id=" + business).json["runs"];
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]["id"], reversal["id"]);
    EXPECT_EQ(runs[1]["status"], "voided");
    const Json detail = get("/payroll-run-detail?id=" + reversal["id"].get<std::string>()).json;
    EXPECT_EQ(cents(detail["lines"][0]["net"]), -cents(made["lines"][0]["net"]));

    const Json after = ledger();
    for (const Json& entry : after["entries"]) {
        if (entry["run_id"] != runId)
            continue;
        EXPECT_EQ(entry["status"], entry["id"] == paidEntry["id"] ? "paid" : "voided") << entry["payee"];
    }
    const Json credit = entryOf(after["entries"], "IRS (Form 941)", "open");
    ASSERT_TRUE(credit.is_object()) << after.dump();
    EXPECT_EQ(cents(credit["amount"]), -cents(paidEntry["amount"]));
    EXPECT_EQ(credit["run_id"], reversal["id"]);
    EXPECT_EQ(after["owed"], Json::array({{{"payee", "IRS (Form 941)"}, {"amount", credit["amount"]}}}));
    EXPECT_EQ(post("/payroll-ledger-paid", {{"id", entryOf(after["entries"], "IRS (FUTA)", "voided")["id"]}}).json,
              Json({{"error", "This remittance belongs to a voided run."}}));

    EXPECT_EQ(post("/payroll-run-void", {{"run_id", runId}}).json, Json({{"error", "This run is already voided."}}));
    EXPECT_EQ(post("/payroll-run-void", {{"run_id", reversal["id"]}}).json,
              Json({{"error", "A reversal run cannot be voided."}}));
    EXPECT_EQ(get("/payroll-payment-file?run_id=" + runId + "&format=csv").status, 409);
    const Json report = get("/payroll-reports?business_id=" + business + "&from=2026-01-01&to=2026-12-31").json;
    EXPECT_EQ(report["totals"]["runs"], 0);
    const Json history = get("/payroll-employee-history?employee_id=" + employee).json;
    EXPECT_EQ(history["entries"].size(), 2u);
    EXPECT_EQ(history["totals"].value("gross", 0.0), 0.0);
}

TEST_F(BookLedgerTest, RemindersTellOverdueRemittancesAndTheNextPayday) {
    runPayroll(business, "2025-06-13", {{{"employee_id", employee}, {"gross_per_period", 3000}}});
    const Json reminders = get("/payroll-reminders?business_id=" + business).json["reminders"];
    ASSERT_FALSE(reminders.empty());
    for (const Json& reminder : reminders)
        EXPECT_EQ(reminder["business_id"], business);
    EXPECT_EQ(reminders[0]["type"], "remittance_overdue");
    EXPECT_EQ(reminders[0]["date"], "2025-07-15");
    // Two weeks after the last payday, stepped on until it is not in the past.
    EXPECT_EQ(reminders.back()["type"], "next_payday");
    const std::string next = reminders.back().value("date", "");
    const auto today = std::chrono::floor<std::chrono::days>(clock.clock()());
    const auto nextDay = backend::calendar::parseIsoDate(next);
    ASSERT_TRUE(nextDay) << next;
    EXPECT_GE(std::chrono::sys_days(*nextDay), today);
    EXPECT_LT(std::chrono::sys_days(*nextDay) - today, std::chrono::days(14));
    EXPECT_EQ((std::chrono::sys_days(*nextDay) - std::chrono::sys_days(std::chrono::year(2025) / 6 / 13)).count() % 14,
              0);
}

} // namespace
