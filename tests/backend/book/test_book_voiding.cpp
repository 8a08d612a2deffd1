// Voiding a run: the run stays as voided, a negated reversal is recorded against it, open remittances are
// voided, paid ones get a credit, and vacation and leave balances are taken back.

#include "backend/book/voiding.h"
#include "payrunbook.h"

#include <gtest/gtest.h>

namespace {

using payruntest::cents;

struct VoidedBook {
    payruntest::Book book{
        payruntest::business("au", "VIC", {{"frequency", "fortnightly"}, {"remit_type", "monthly"}}),
        {payruntest::salaried("mia", "Mia Chen",
                              {{"vacation_mode", "percent"}, {"vacation_rate", 5}, {"vacation_balance_money", 100}}),
         payruntest::hourly("tom", "Tom Lee", 30,
                            {{"vacation_mode", "hours"}, {"vacation_rate", 3}, {"leave_balance_hours", 20}})}};
    backend::book::PayRun original =
        book.run("2026-03-13",
                 {{{"employee_id", "mia"}, {"gross_per_period", 3000}, {"vacation_payout", 50}},
                  {{"employee_id", "tom"}, {"hours_weeks", {40, 38}}, {"leave_hours", 5}, {"overtime_enabled", true}}});
    core::Json run = original.run;
    core::Json ledger = original.ledgerEntries;
    std::vector<core::Json> employeesNow;

    VoidedBook() {
        run["id"] = "run-1";
        for (std::size_t i = 0; i < ledger.size(); ++i)
            ledger[i]["id"] = "entry-" + std::to_string(i);
        // The ATO was paid before the void; super is still open.
        ledger[0]["status"] = "paid";
        // Stored balances after the run.
        employeesNow = book.employees;
        employeesNow[0]["vacation_balance_money"] = original.balanceUpdates[0]["vacation_balance_money"];
        employeesNow[1]["leave_balance_hours"] = original.balanceUpdates[1]["leave_balance_hours"];
    }

    backend::book::VoidResult voidIt(const core::Json& which) const {
        const backend::book::BookRun stored{which, original.lines};
        const core::Json employees(employeesNow);
        return backend::book::voidRun({.business = book.business,
                                       .run = stored,
                                       .ledgerEntries = ledger,
                                       .employees = employees,
                                       .voidDate = "2026-04-24",
                                       .now = "2026-04-24T09:30:00.000Z",
                                       .actor = "owner@example.com"});
    }
};

std::int64_t status409(const std::function<void()>& action, std::string& message) {
    try {
        action();
    } catch (const backend::book::BookError& error) {
        message = error.what();
        return error.status();
    }
    return 0;
}

} // namespace

TEST(BookVoiding, ReversalNegatesTheRunAndSwapsTheJournal) {
    const VoidedBook book;
    const backend::book::VoidResult result = book.voidIt(book.run);
    EXPECT_EQ(result.originalUpdate, (core::Json{{"status", "voided"},
                                                 {"voided_at", "2026-04-24T09:30:00.000Z"},
                                                 {"voided_by", "owner@example.com"}}));
    const core::Json& reversal = result.reversalRun;
    EXPECT_EQ(reversal["kind"], "adjustment");
    EXPECT_EQ(reversal["status"], "reversal");
    EXPECT_EQ(reversal["label"], "Reversal");
    EXPECT_EQ(reversal["period_label"], "Reverses the run paid 2026-03-13");
    EXPECT_EQ(reversal["reversal_of"], "run-1");
    EXPECT_EQ(reversal["pay_date"], "2026-03-13");
    EXPECT_EQ(reversal["credits_charged"], 0);
    EXPECT_EQ(reversal["rules_version"], book.run["rules_version"]);

    const core::Json& totals = reversal["totals"];
    const core::Json& before = book.run["totals"];
    for (const char* key : {"gross", "net", "employer_cost", "deductions", "employer_contributions"})
        EXPECT_EQ(cents(totals[key]), -cents(before[key])) << key;
    for (std::size_t i = 0; i < before["government"].size(); ++i)
        EXPECT_EQ(cents(totals["government"][i]["amount"]), -cents(before["government"][i]["amount"]));
    ASSERT_EQ(totals["journal"].size(), before["journal"].size());
    for (std::size_t i = 0; i < before["journal"].size(); ++i) {
        EXPECT_EQ(totals["journal"][i]["account"], before["journal"][i]["account"]);
        EXPECT_EQ(totals["journal"][i]["debit"], before["journal"][i]["credit"]);
        EXPECT_EQ(totals["journal"][i]["credit"], before["journal"][i]["debit"]);
    }
    payruntest::expectBalancedJournal(totals);
    payruntest::expectLineJournalsAddUp(totals, result.reversalLines);

    // Lines: money and hours negated; the rate, the multiplier and the cycle stay; no year to date.
    const core::Json& tom = result.reversalLines[1];
    const core::Json& tomBefore = book.original.lines[1];
    EXPECT_EQ(cents(tom["gross"]), -cents(tomBefore["gross"]));
    EXPECT_EQ(cents(tom["net"]), -cents(tomBefore["net"]));
    EXPECT_EQ(cents(tom["result"]["period"]["payg"]), -cents(tomBefore["result"]["period"]["payg"]));
    EXPECT_EQ(tom["inputs"]["hourly"]["regular_hours"], -76.0);
    EXPECT_EQ(tom["inputs"]["hourly"]["hourly_rate"], 30.0);
    EXPECT_EQ(tom["inputs"]["hourly"]["overtime_multiplier"], 1.5);
    EXPECT_EQ(tom["cycle_number"], 1);
    EXPECT_EQ(tom["employee_id"], "tom");
    EXPECT_FALSE(tom.contains("ytd_hours"));
    EXPECT_FALSE(tom["result"].contains("ytd_after"));
    EXPECT_TRUE(tom["result"].contains("period"));
    EXPECT_EQ(result.reversalLines[0]["vacation"]["paid_out"], -50.0);
}

TEST(BookVoiding, OpenRemittancesAreVoidedAndPaidOnesGetACredit) {
    const VoidedBook book;
    const backend::book::VoidResult result = book.voidIt(book.run);
    ASSERT_EQ(book.ledger.size(), 2u);
    EXPECT_EQ(book.ledger[0]["payee"], "Australian Taxation Office");
    EXPECT_EQ(result.voidedEntryIds, (core::Json{"entry-1"}));
    ASSERT_EQ(result.reversalEntries.size(), 1u);
    const core::Json& credit = result.reversalEntries[0];
    EXPECT_EQ(credit["payee"], "Australian Taxation Office");
    EXPECT_EQ(cents(credit["amount"]), -cents(book.ledger[0]["amount"]));
    EXPECT_EQ(credit["status"], "open");
    // Monthly remitter, voided on 24 April: due 21 May.
    EXPECT_EQ(credit["due_date"], "2026-05-21");
    EXPECT_EQ(cents(credit["items"][0]["amount"]), -cents(book.ledger[0]["items"][0]["amount"]));
}

TEST(BookVoiding, BalancesComeBack) {
    const VoidedBook book;
    const backend::book::VoidResult result = book.voidIt(book.run);
    // Mia: 100 + 5% of 3,000 − 50 paid out = 200 after the run; back to 100. Tom: 20 + 3 − 5 = 18; back to 20.
    EXPECT_EQ(book.employeesNow[0]["vacation_balance_money"], 200.0);
    EXPECT_EQ(result.balanceUpdates, (core::Json{{{"employee_id", "mia"}, {"vacation_balance_money", 100.0}},
                                                 {{"employee_id", "tom"}, {"leave_balance_hours", 20.0}}}));
}

TEST(BookVoiding, OnlyAFinalRunCanBeVoided) {
    const VoidedBook book;
    const std::vector<std::pair<core::Json, std::string>> cases{
        {{{"status", "voided"}}, "This run is already voided."},
        {{{"status", "reversal"}, {"kind", "adjustment"}}, "A reversal run cannot be voided."},
        {{{"status", "draft"}}, "Only a final run can be voided."},
    };
    for (const auto& [change, expected] : cases) {
        core::Json run = book.run;
        run.update(change);
        std::string message;
        EXPECT_EQ(status409([&] { (void)book.voidIt(run); }, message), 409);
        EXPECT_EQ(message, expected);
    }
}
