#include "reports.h"

#include "backend/book/linefigures.h"
#include "backend/book/money.h"
#include "backend/book/periods.h"
#include "backend/book/runorder.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace backend::book {
namespace {

struct RunSums {
    int runs = 0;
    Cents gross = 0;
    Cents net = 0;
    Cents employerCost = 0;

    void add(const core::Json& totals) {
        ++runs;
        gross += centsAt(totals, "gross");
        net += centsAt(totals, "net");
        employerCost += centsAt(totals, "employer_cost");
    }
    void addTo(core::Json& out) const {
        out["runs"] = runs;
        out["gross"] = amountJson(gross);
        out["net"] = amountJson(net);
        out["employer_cost"] = amountJson(employerCost);
    }
};

struct EmployeeSums {
    std::string id;
    std::string name;
    int runs = 0;
    Cents gross = 0;
    Cents net = 0;
};

struct PayeeSums {
    Cents owed = 0;
    Cents paid = 0;
};

// Every month of the range, those without runs at zero, so a chart of them has no gaps.
std::vector<std::string> monthsOf(const DateRange& range) {
    int year = std::stoi(range.from.substr(0, 4));
    int month = std::stoi(range.from.substr(5, 2));
    const std::string last = range.to.substr(0, 7);
    std::vector<std::string> months;
    for (;;) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d-%02d", year, month);
        months.emplace_back(name);
        if (months.back() >= last)
            return months;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

core::Json employeeList(std::vector<EmployeeSums> employees) {
    std::sort(employees.begin(), employees.end(), [](const EmployeeSums& a, const EmployeeSums& b) {
        return a.name != b.name ? a.name < b.name : a.id < b.id;
    });
    core::Json list = core::Json::array();
    for (const EmployeeSums& e : employees)
        list.push_back({{"employee_id", e.id},
                        {"name", e.name},
                        {"gross", amountJson(e.gross)},
                        {"net", amountJson(e.net)},
                        {"runs", e.runs}});
    return list;
}

core::Json ledgerByPayee(const core::Json& ledger, const DateRange& range) {
    std::map<std::string, PayeeSums> payees;
    for (const core::Json& entry : ledger) {
        const std::string status = textAt(entry, "status");
        if (status == "voided" || !range.contains(textAt(entry, "pay_date")))
            continue;
        PayeeSums& sums = payees[textAt(entry, "payee")];
        sums.owed += centsAt(entry, "amount");
        if (status == "paid")
            sums.paid += centsAt(entry, "amount");
    }
    core::Json list = core::Json::array();
    for (const auto& [payee, sums] : payees)
        list.push_back({{"payee", payee}, {"owed", amountJson(sums.owed)}, {"paid", amountJson(sums.paid)}});
    return list;
}

} // namespace

core::Json report(const ReportInput& input) {
    const DateRange range = readDateRange(input.from, input.to);
    RunSums totals;
    std::vector<EmployeeSums> employees;
    std::map<std::string, std::size_t> employeeSlots;
    KeyedCents government;
    const std::vector<std::string> monthNames = monthsOf(range);
    std::vector<RunSums> months(monthNames.size());

    for (const BookRun* run : runsByPayDate(input.runs)) {
        const std::string payDate = textAt(run->run, "pay_date");
        if (!isFinal(*run) || !range.contains(payDate))
            continue;
        const core::Json& runTotals = member(run->run, "totals");
        totals.add(runTotals);
        const auto month = std::lower_bound(monthNames.begin(), monthNames.end(), payDate.substr(0, 7));
        months[static_cast<std::size_t>(month - monthNames.begin())].add(runTotals);
        for (const core::Json& item : listAt(runTotals, "government"))
            addKeyed(government, textAt(item, "name"), centsAt(item, "amount"));
        for (const core::Json& line : run->lines) {
            const LineFigures figures = lineFigures(line);
            const auto [slot, added] = employeeSlots.try_emplace(figures.employeeId, employees.size());
            if (added)
                employees.emplace_back().id = figures.employeeId;
            EmployeeSums& employee = employees[slot->second];
            employee.name = figures.employeeName; // the latest run's name wins
            ++employee.runs;
            employee.gross += figures.gross;
            employee.net += figures.net;
        }
    }

    core::Json out = {{"from", range.from}, {"to", range.to}};
    core::Json& totalsOut = out["totals"] = core::Json::object();
    totals.addTo(totalsOut);
    out["employees"] = employeeList(std::move(employees));
    core::Json& governmentOut = out["government_from_runs"] = core::Json::array();
    for (const auto& [name, amount] : government)
        governmentOut.push_back({{"name", name}, {"amount", amountJson(amount)}});
    out["ledger_by_payee"] = ledgerByPayee(input.ledger, range);
    core::Json& monthsOut = out["months"] = core::Json::array();
    for (std::size_t i = 0; i < months.size(); ++i) {
        core::Json month = {{"month", monthNames[i]}};
        months[i].addTo(month);
        monthsOut.push_back(std::move(month));
    }
    return out;
}

} // namespace backend::book
