#include "reportview.h"

#include "core/present/format.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace core {
namespace {

const Json& listOf(const Json& report, std::string_view key) {
    static const Json empty = Json::array();
    const Json& list = memberOf(report, key);
    return list.is_array() ? list : empty;
}

std::string money(const Json& value) {
    return formatMoney(amountOf(value));
}

Json cell(const Json& amount) {
    return amountCell(amountOf(amount));
}

ReportTable totalsTable(const Json& totals) {
    const Json& runs = memberOf(totals, "runs");
    const Json runCount = runs.is_null() ? Json(0) : runs;
    ReportTable table{"Totals", {}, {{"Figure", "Amount"}}};
    table.rows.push_back(stubTextRow("Pay runs", textOf(runCount)));
    table.csv.push_back({"Pay runs", runCount});
    const std::array<std::pair<const char*, const char*>, 3> amounts{
        {{"Gross", "gross"}, {"Net", "net"}, {"Total cost to the business", "employer_cost"}}};
    for (const auto& [label, key] : amounts) {
        table.rows.push_back(stubRow(label, memberOf(totals, key)));
        table.csv.push_back({label, cell(memberOf(totals, key))});
    }
    return table;
}

ReportTable employeeTable(const Json& report) {
    ReportTable table{"By employee", {}, {{"Employee", "Gross", "Net", "Runs"}}};
    for (const Json& employee : listOf(report, "employees")) {
        const std::string name = textOf(memberOf(employee, "name"));
        const std::string runs = textOf(memberOf(employee, "runs"));
        table.rows.push_back(stubTextRow(name, "Gross " + money(memberOf(employee, "gross")) + " · Net " +
                                                   money(memberOf(employee, "net")) + " · " + runs + " runs"));
        table.csv.push_back(
            {name, cell(memberOf(employee, "gross")), cell(memberOf(employee, "net")), memberOf(employee, "runs")});
    }
    return table;
}

ReportTable governmentTable(const Json& report) {
    ReportTable table{"Government amounts from runs", {}, {{"Government amount", "Amount"}}};
    for (const Json& item : listOf(report, "government_from_runs")) {
        const std::string name = textOf(memberOf(item, "name"));
        table.rows.push_back(stubRow(name, memberOf(item, "amount")));
        table.csv.push_back({name, cell(memberOf(item, "amount"))});
    }
    return table;
}

ReportTable remittanceTable(const Json& report) {
    ReportTable table{"Remittances", {}, {{"Payee", "Owed", "Paid"}}};
    for (const Json& payee : listOf(report, "ledger_by_payee")) {
        const std::string name = textOf(memberOf(payee, "payee"));
        table.rows.push_back(
            stubTextRow(name, "Owed " + money(memberOf(payee, "owed")) + " · Paid " + money(memberOf(payee, "paid"))));
        table.csv.push_back({name, cell(memberOf(payee, "owed")), cell(memberOf(payee, "paid"))});
    }
    return table;
}

} // namespace

std::vector<ReportTable> reportTables(const Json& report) {
    const Json& totals = memberOf(report, "totals");
    if (!totals.is_object())
        return {};
    return {totalsTable(totals), employeeTable(report), governmentTable(report), remittanceTable(report)};
}

std::vector<MonthFigures> reportMonths(const Json& report) {
    static constexpr std::array<const char*, 12> kNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<MonthFigures> months;
    for (const Json& entry : listOf(report, "months")) {
        const Json& month = memberOf(entry, "month");
        if (!month.is_string())
            continue;
        const std::string name = month.get<std::string>();
        int year = 0;
        int number = 0;
        char rest = 0;
        if (name.size() != 7 || std::sscanf(name.c_str(), "%4d-%2d%c", &year, &number, &rest) != 2 || number < 1 ||
            number > 12)
            continue;
        months.push_back({name, kNames[std::size_t(number - 1)], amountOf(memberOf(entry, "gross")),
                          amountOf(memberOf(entry, "net"))});
    }
    return months;
}

std::string amountCell(double amount) {
    const double cents = std::round(std::fabs(amount) * 100);
    char text[64];
    std::snprintf(text, sizeof text, "%s%.2f", amount < 0 && cents != 0 ? "-" : "", cents / 100);
    return text;
}

} // namespace core
