// Remittance due dates by country, schedule and payee; a date on a weekend moves to the Monday.

#include "backend/book/duedates.h"

#include <gtest/gtest.h>

namespace {

std::string due(const std::string& country, const std::string& remit, const std::string& payee,
                const std::string& payDate) {
    return backend::calendar::isoDate(
        backend::book::dueDate(country, remit, payee, *backend::calendar::parseIsoDate(payDate)));
}

} // namespace

TEST(BookDueDates, BySchedule) {
    struct Case {
        std::string country, remit, payee, payDate, expected, why;
    };
    const std::string cra = "Canada Revenue Agency";
    const std::string ato = "Australian Taxation Office";
    const std::string super = "Superannuation funds";
    const std::string irs = "IRS (Form 941)";
    const std::vector<Case> cases{
        {"ca", "monthly", cra, "2026-03-13", "2026-04-15", "15th of the next month"},
        {"ca", "monthly", cra, "2026-02-10", "2026-03-16", "Sunday 15 March moves to Monday"},
        {"ca", "", "Revenu Québec", "2026-02-10", "2026-03-16", "no schedule reads as monthly"},
        {"ca", "semiweekly", cra, "2026-03-13", "2026-04-15", "another country's schedule reads as monthly"},
        {"ca", "quarterly", cra, "2026-05-20", "2026-07-15", "15th after the quarter"},
        {"ca", "quarterly", cra, "2025-11-03", "2026-01-15", "the December quarter into January"},
        {"ca", "accelerated_1", cra, "2026-03-13", "2026-03-25", "paid 1st to 15th: the 25th"},
        {"ca", "threshold1", cra, "2026-03-20", "2026-04-10", "paid 16th to the end: the 10th of the next month"},
        {"ca", "accelerated_1", cra, "2026-01-09", "2026-01-26", "Sunday the 25th moves to Monday"},
        {"ca", "accelerated_2", cra, "2026-03-03", "2026-03-11", "3rd weekday after Saturday the 7th"},
        {"ca", "threshold2", cra, "2026-03-13", "2026-03-18", "3rd weekday after Saturday the 14th"},
        {"ca", "accelerated_2", cra, "2026-03-27", "2026-04-03", "3rd weekday after Tuesday the 31st"},
        {"ca", "annual", cra, "2026-06-30", "2027-01-15", "15 January of the next year"},
        {"au", "monthly", ato, "2026-01-30", "2026-02-23", "Saturday 21 February moves to Monday"},
        {"au", "quarterly", ato, "2025-08-01", "2025-10-28", "September quarter"},
        {"au", "quarterly", ato, "2025-11-14", "2026-03-02", "December quarter: Saturday 28 February"},
        {"au", "annual", ato, "2026-03-13", "2026-10-21", "21 October after the financial year"},
        {"au", "annual", ato, "2025-07-04", "2026-10-21", "the same financial year from its first month"},
        {"au", "monthly", super, "2026-03-13", "2026-04-28", "super before Payday Super: the quarter"},
        {"au", "monthly", super, "2025-12-05", "2026-01-28", "super of the December quarter: 28 January"},
        {"au", "quarterly", super, "2026-07-03", "2026-07-10", "Payday Super: a week after payday"},
        {"au", "monthly", super, "2026-07-04", "2026-07-13", "Payday Super: Saturday 11 July moves to Monday"},
        {"us", "monthly", irs, "2026-01-09", "2026-02-16", "Sunday 15 February moves to Monday"},
        {"us", "semiweekly", irs, "2026-03-11", "2026-03-18", "paid Wednesday: next Wednesday"},
        {"us", "semiweekly", irs, "2026-03-13", "2026-03-18", "paid Friday: next Wednesday"},
        {"us", "semiweekly", irs, "2026-03-14", "2026-03-20", "paid Saturday: next Friday"},
        {"us", "semiweekly", irs, "2026-03-10", "2026-03-13", "paid Tuesday: that Friday"},
        {"us", "semiweekly", "CA withholding", "2026-03-13", "2026-03-18", "state withholding follows the IRS"},
        {"us", "quarterly", irs, "2026-02-13", "2026-04-30", "last day of the month after the quarter"},
        {"us", "annual", irs, "2026-05-15", "2027-02-01", "Sunday 31 January moves to Monday"},
        {"us", "semiweekly", "IRS (FUTA)", "2026-05-15", "2026-07-31", "FUTA is quarterly"},
        {"us", "monthly", "CA unemployment (SUTA)", "2026-08-14", "2026-11-02", "Saturday 31 October moves"},
        {"us", "monthly", "NY programs", "2026-12-31", "2027-02-01", "December quarter into next year"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(due(c.country, c.remit, c.payee, c.payDate), c.expected) << c.why;
}
