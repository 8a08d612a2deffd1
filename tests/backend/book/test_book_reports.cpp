// Reports: a year of the United States book added up by hand, and the edges the screen relies on.

#include "backend/book/reports.h"
#include "bookdata.h"

#include <gtest/gtest.h>

namespace {

using backend::book::ReportInput;
using core::Json;

ReportInput reportOf(const std::string& file, const std::string& from, const std::string& to) {
    booktest::Book book = booktest::loadBook(file);
    return {std::move(book.runs), std::move(book.ledger), from, to};
}

Json month(const std::string& name, int runs = 0, double gross = 0, double net = 0, double cost = 0) {
    return {{"month", name}, {"runs", runs}, {"gross", gross}, {"net", net}, {"employer_cost", cost}};
}

TEST(Report, UnitedStatesYearByHand) {
    // Final runs of 2026: 01-16 (three employees) and 07-10; the voided 04-03 and its reversal do not count.
    const Json report = backend::book::report(reportOf("book_us.json", "2026-01-01", "2026-12-31"));
    EXPECT_EQ(report["totals"], (Json{{"runs", 2}, {"gross", 11900}, {"net", 8969.65}, {"employer_cost", 13246.35}}));
    EXPECT_EQ(
        report["employees"],
        (Json{
            {{"employee_id", "emp-us-jose"}, {"name", "José Núñez"}, {"gross", 8000}, {"net", 5788}, {"runs", 2}},
            {{"employee_id", "emp-us-li"}, {"name", "Li Wei"}, {"gross", 2500}, {"net", 1998.75}, {"runs", 1}},
            {{"employee_id", "emp-us-mary"}, {"name", "Mary O'Neil"}, {"gross", 1400}, {"net", 1182.9}, {"runs", 1}}}));
    EXPECT_EQ(report["government_from_runs"], (Json{{{"name", "Federal income tax"}, {"amount", 1160}},
                                                    {{"name", "Social Security (employee)"}, {"amount", 737.8}},
                                                    {{"name", "Social Security (employer)"}, {"amount", 737.8}},
                                                    {{"name", "Medicare (employee)"}, {"amount", 172.55}},
                                                    {{"name", "Medicare (employer)"}, {"amount", 172.55}},
                                                    {{"name", "FUTA"}, {"amount", 65.4}},
                                                    {{"name", "CA income tax"}, {"amount", 460}},
                                                    {{"name", "CA unemployment (SUTA)"}, {"amount", 370.6}}}));
    // IRS: 1948.70 paid + 1032 paid on the voided run − 1032 credited by its reversal + 1032 open.
    EXPECT_EQ(report["ledger_by_payee"], (Json{{{"payee", "CA unemployment (SUTA)"}, {"owed", 370.6}, {"paid", 0}},
                                               {{"payee", "CA withholding"}, {"owed", 460}, {"paid", 0}},
                                               {{"payee", "IRS (FUTA)"}, {"owed", 65.4}, {"paid", 0}},
                                               {{"payee", "IRS (Form 941)"}, {"owed", 2980.7}, {"paid", 2980.7}}}));
    Json months = Json::array();
    for (int m = 1; m <= 12; ++m)
        months.push_back(month((m < 10 ? "2026-0" : "2026-") + std::to_string(m)));
    months[0] = month("2026-01", 1, 7900, 6075.65, 8820.35);
    months[6] = month("2026-07", 1, 4000, 2894, 4426);
    EXPECT_EQ(report["months"], months);
    EXPECT_EQ(report["from"], "2026-01-01");
    EXPECT_EQ(report["to"], "2026-12-31");
}

TEST(Report, EmptyYearHasZeroTotals) {
    const Json report = backend::book::report(reportOf("book_us.json", "2024-01-01", "2024-12-31"));
    EXPECT_EQ(report["totals"], (Json{{"runs", 0}, {"gross", 0}, {"net", 0}, {"employer_cost", 0}}));
    EXPECT_TRUE(report["totals"]["runs"].is_number_integer());
    EXPECT_EQ(report["employees"], Json::array());
    EXPECT_EQ(report["government_from_runs"], Json::array());
    EXPECT_EQ(report["ledger_by_payee"], Json::array());
    EXPECT_EQ(report["months"].size(), 12u);
    EXPECT_EQ(report["months"][11], month("2024-12"));
}

TEST(Report, RunCountsAreIntegers) {
    // Sam Roe is paid in three final runs of 2025–26, Amélie Tremblay in one.
    const Json report = backend::book::report(reportOf("book_ca.json", "2025-01-01", "2026-12-31"));
    ASSERT_EQ(report["employees"].size(), 2u);
    EXPECT_EQ(report["employees"][0]["name"], "Amélie Tremblay");
    EXPECT_TRUE(report["employees"][0]["runs"].is_number_integer());
    EXPECT_EQ(report["employees"][0]["runs"], 1);
    EXPECT_EQ(report["employees"][1]["runs"], 3);
    EXPECT_TRUE(report["totals"]["runs"].is_number_integer());
    EXPECT_EQ(report["totals"]["runs"], 3);
    EXPECT_EQ(report["months"].size(), 24u);
}

TEST(Report, OpenRemittanceIsOwedNotPaid) {
    ReportInput input{{},
                      Json{{{"payee", "Canada Revenue Agency"},
                            {"amount", 1250},
                            {"status", "open"},
                            {"pay_date", "2025-03-14"},
                            {"due_date", "2025-04-15"}},
                           {{"payee", "Canada Revenue Agency"},
                            {"amount", 980},
                            {"status", "voided"},
                            {"pay_date", "2025-03-28"},
                            {"due_date", "2025-04-15"}}},
                      "2025-01-01",
                      "2025-12-31"};
    EXPECT_EQ(backend::book::report(input)["ledger_by_payee"],
              (Json{{{"payee", "Canada Revenue Agency"}, {"owed", 1250}, {"paid", 0}}}));
}

TEST(Report, RefusesBadDates) {
    EXPECT_EQ(
        booktest::refusalOf([] { (void)backend::book::report(reportOf("book_us.json", "2026-12-31", "2026-01-01")); }),
        (booktest::Refusal{400, "The period starts on 2026-12-31, after it ends on 2026-01-01."}));
    EXPECT_EQ(booktest::refusalOf([] {
                  (void)backend::book::report(reportOf("book_us.json", "2026-1-1", "2026-12-31"));
              }).status,
              400);
}

} // namespace
