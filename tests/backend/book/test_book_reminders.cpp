// Reminders: overdue and soon-due remittances, and the next payday estimated from the pay schedule.

#include "backend/book/reminders.h"

#include <gtest/gtest.h>

namespace {

core::Json entry(const std::string& id, const std::string& status, const std::string& due, double amount) {
    return {{"id", id}, {"status", status}, {"payee", "Canada Revenue Agency"}, {"due_date", due}, {"amount", amount}};
}

core::Json run(const std::string& payDate, const std::string& status = "final", const std::string& kind = "regular") {
    return {{"pay_date", payDate}, {"status", status}, {"kind", kind}};
}

core::Json business(core::Json schedule) {
    core::Json out{{"id", "b-1"}, {"country", "ca"}};
    out.update(schedule);
    return out;
}

std::string nextPayday(const core::Json& schedule, const core::Json& runs, const std::string& today) {
    const core::Json list = backend::book::reminders(business(schedule), core::Json::array(), runs, today)["reminders"];
    return list.empty() ? "" : list.back()["date"].get<std::string>();
}

} // namespace

TEST(BookReminders, OverdueThenDueWithinTwoWeeksThenNextPayday) {
    const core::Json ledger{
        entry("due-soon", "open", "2026-04-28", 500), entry("overdue", "open", "2026-04-15", 1250),
        entry("paid", "paid", "2026-04-01", 700),     entry("voided", "voided", "2026-04-10", 300),
        entry("later", "open", "2026-05-15", 900),    entry("credit", "open", "2026-04-16", -80),
        entry("today", "open", "2026-04-20", 40),
    };
    const core::Json runs{run("2026-03-13"), run("2026-03-27"), run("2026-04-17", "reversal", "adjustment"),
                          run("2026-04-03", "voided")};
    const core::Json out = backend::book::reminders(business({{"pay_periods", 26}}), ledger, runs, "2026-04-20");
    const core::Json expected{
        {{"business_id", "b-1"},
         {"type", "remittance_overdue"},
         {"date", "2026-04-15"},
         {"payee", "Canada Revenue Agency"},
         {"amount", 1250.0},
         {"entry_id", "overdue"}},
        {{"business_id", "b-1"},
         {"type", "remittance_due"},
         {"date", "2026-04-20"},
         {"payee", "Canada Revenue Agency"},
         {"amount", 40.0},
         {"entry_id", "today"}},
        {{"business_id", "b-1"},
         {"type", "remittance_due"},
         {"date", "2026-04-28"},
         {"payee", "Canada Revenue Agency"},
         {"amount", 500.0},
         {"entry_id", "due-soon"}},
        // From the last final regular run, 2026-03-27, every 14 days: 04-10, then 04-24.
        {{"business_id", "b-1"}, {"type", "next_payday"}, {"date", "2026-04-24"}},
    };
    EXPECT_EQ(out, (core::Json{{"reminders", expected}}));
}

TEST(BookReminders, NextPaydayBySchedule) {
    EXPECT_EQ(nextPayday({{"frequency", "weekly"}}, core::Json::array({run("2026-04-10")}), "2026-04-11"),
              "2026-04-17");
    EXPECT_EQ(nextPayday({{"frequency", "weekly"}}, core::Json::array({run("2026-04-10")}), "2026-04-17"),
              "2026-04-17");
    EXPECT_EQ(nextPayday({{"frequency", "semimonthly"}}, core::Json::array({run("2026-01-15")}), "2026-03-01"),
              "2026-03-15");
    EXPECT_EQ(nextPayday({{"frequency", "semimonthly"}}, core::Json::array({run("2026-02-15")}), "2026-02-16"),
              "2026-02-28");
    // A month-end pay stays at the month's end instead of drifting to the 28th.
    EXPECT_EQ(nextPayday({{"pay_periods", 12}}, core::Json::array({run("2026-01-31")}), "2026-03-20"), "2026-03-31");
    EXPECT_EQ(nextPayday({{"pay_periods", 12}}, core::Json::array({run("2026-01-31")}), "2026-02-02"), "2026-02-28");
    EXPECT_EQ(nextPayday({{"pay_periods", 26}}, core::Json::array(), "2026-02-02"), "");
    EXPECT_EQ(nextPayday({{"pay_periods", 26}}, core::Json::array({run("2026-01-02", "voided")}), "2026-02-02"), "");
}
