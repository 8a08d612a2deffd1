#include "core/payroll/prettykey.h"
#include "core/payroll/stubrows.h"

#include <gtest/gtest.h>

namespace {

using core::Json;

// Each row as "label=value", headings as "# label".
std::vector<std::string> rowsOf(const Json& line) {
    std::vector<std::string> rows;
    for (const core::StubRow& row : core::payStubRows(line))
        rows.push_back(row.kind == core::StubRow::Kind::heading ? "# " + row.label
                       : row.value.empty()                      ? row.label
                                                                : row.label + "=" + row.value);
    return rows;
}

TEST(PrettyKey, TableThenUnderscoresAndCapital) {
    const std::vector<std::pair<std::string, std::string>> cases{{"federal_tax", "Federal tax"},
                                                                 {"payg", "PAYG withholding"},
                                                                 {"health_premium", "Ontario health premium"},
                                                                 {"ei", "Employment Insurance (EI)"},
                                                                 {"gross", "Gross"},
                                                                 {"pension2", "Pension2"},
                                                                 {"ss", "Ss"},
                                                                 {"social_security", "Social security"},
                                                                 {"", ""}};
    for (const auto& [key, label] : cases)
        EXPECT_EQ(core::prettyKey(key), label) << key;
}

TEST(Num, WholeOrAtMostTwoDecimals) {
    EXPECT_EQ(core::num(40), "40");
    EXPECT_EQ(core::num(37.5), "37.5");
    EXPECT_EQ(core::num(12.25), "12.25");
    EXPECT_EQ(core::num(7.499), "7.5");
    EXPECT_EQ(core::num(0), "0");
}

TEST(PayStubRows, SalariedLineWithoutInputs) {
    const Json line = {{"employee_name", "Jane Doe"},
                       {"gross", 2000},
                       {"net", 1600},
                       {"employer_cost", 2100},
                       {"result",
                        {{"period", {{"federal_tax", 300}, {"ei", 0}, {"cpp", 105}, {"refund", -5}, {"gross", 2000}}},
                         {"per_period", {{"federal_tax", 999}}},
                         {"income_tax", 1}}}};
    // "period" wins; a zero deduction is left out, a negative one keeps its minus.
    EXPECT_EQ(rowsOf(line),
              (std::vector<std::string>{"Jane Doe", "Gross pay=$2,000.00", "Federal tax=$300.00", "CPP=$105.00",
                                        "Refund=-$5.00", "Net pay=$1,600.00", "Total cost to the business=$2,100.00"}));
}

TEST(PayStubRows, FallsBackToPerPeriodThenToTheResult) {
    EXPECT_EQ(rowsOf({{"name", "Sam"}, {"result", {{"per_period", {{"payg", 120}}}}}}),
              (std::vector<std::string>{"Sam", "Gross pay=$0.00", "PAYG withholding=$120.00", "Net pay=$0.00",
                                        "Total cost to the business=$0.00"}));
    EXPECT_EQ(rowsOf({{"result", {{"medicare_levy", 12}, {"year", 2026}, {"gross_annual", 50000}}}}),
              (std::vector<std::string>{"", "Gross pay=$0.00", "Medicare levy=$12.00", "Net pay=$0.00",
                                        "Total cost to the business=$0.00"}));
}

TEST(PayStubRows, HourlyRowsAndYearToDate) {
    const Json line = {{"employee_name", "Sam"},
                       {"cycle_number", 6},
                       {"inputs",
                        {{"hourly",
                          {{"regular_hours", 37.5},
                           {"hourly_rate", 20},
                           {"regular_pay", 750},
                           {"overtime_hours", 0},
                           {"leave_hours", 0}}}}},
                       {"gross", 750},
                       {"result", {{"period", {{"total_deductions", 0}}}, {"ytd_after", {{"cpp", 0}, {"cpp2", 0}}}}},
                       {"ytd_hours", {{"regular_hours", 75}, {"total_hours", 75}}}};
    EXPECT_EQ(rowsOf(line),
              (std::vector<std::string>{
                  "Sam", "Pay cycle 6 this year", "Regular hours 37.5 h at $20.00 an hour=$750.00", "Gross pay=$750.00",
                  "Total deductions=$0.00", "Net pay=$0.00", "Total cost to the business=$0.00",
                  "# Year to date after this run", "CPP year to date=$0.00", "# Hours year to date",
                  "Regular hours year to date=75 h", "Total hours year to date=75 h"}));
}

} // namespace
