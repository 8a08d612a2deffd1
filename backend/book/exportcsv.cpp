#include "backend/book/exportparts.h"
#include "backend/book/filetext.h"
#include "backend/book/linefigures.h"

#include <algorithm>

namespace backend::book {
namespace {

using Row = std::vector<core::Json>;

core::Json text(const std::string& value) {
    return spreadsheetText(value);
}

core::Json money(Cents amount) {
    return centsText(amount);
}

core::Json hourlyOnly(const LineFigures& figures, std::int64_t hundredths) {
    return figures.hourly ? core::Json(centsText(hundredths)) : core::Json();
}

std::string runsCsv(const ExportScope& scope) {
    core::CsvCells table{{"run_id", "pay_date", "status", "kind", "label", "employees", "gross", "deductions", "net",
                          "employer_contributions", "employer_cost", "rules_version", "created_at"}};
    for (const BookRun* run : scope.runs) {
        const core::Json& totals = member(run->run, "totals");
        const Cents gross = centsAt(totals, "gross");
        const Cents net = centsAt(totals, "net");
        const Cents cost = centsAt(totals, "employer_cost");
        const core::Json& count = member(run->run, "employee_count");
        table.push_back({textAt(run->run, "id"), textAt(run->run, "pay_date"), textAt(run->run, "status"),
                         textAt(run->run, "kind"), text(textAt(run->run, "label")),
                         count.is_number_integer() ? count : core::Json(run->lines.size()), money(gross),
                         money(gross - net), money(net), money(cost - gross), money(cost),
                         textAt(run->run, "rules_version"), textAt(run->run, "created_at")});
    }
    return csvFile(table);
}

std::string stubsCsv(const ExportScope& scope) {
    struct Stub {
        const BookRun* run;
        const core::Json* line;
        LineFigures figures;
    };
    std::vector<Stub> stubs;
    std::vector<std::string> deductionKeys;
    for (const BookRun* run : scope.runs) {
        for (const core::Json& line : run->lines) {
            stubs.push_back({run, &line, lineFigures(line)});
            for (const auto& [key, amount] : stubs.back().figures.deductions) {
                if (std::find(deductionKeys.begin(), deductionKeys.end(), key) == deductionKeys.end())
                    deductionKeys.push_back(key);
            }
        }
    }
    Row header{"run_id",       "pay_date",      "run_status",     "employee_id", "employee_name",   "employee_number",
               "cycle_number", "regular_hours", "overtime_hours", "leave_hours", "hourly_rate",     "regular_pay",
               "overtime_pay", "leave_pay",     "tips",           "earnings",    "vacation_payout", "gross"};
    header.insert(header.end(), deductionKeys.begin(), deductionKeys.end());
    for (const char* key :
         {"adjustment_deductions", "total_deductions", "net", "employer_contributions", "employer_cost"})
        header.emplace_back(key);
    core::CsvCells table{std::move(header)};

    for (const auto& [run, line, f] : stubs) {
        Row row{textAt(run->run, "id"),
                textAt(run->run, "pay_date"),
                textAt(run->run, "status"),
                f.employeeId,
                text(f.employeeName),
                text(f.employeeNumber),
                member(*line, "cycle_number"),
                hourlyOnly(f, f.regularHours),
                hourlyOnly(f, f.overtimeHours),
                hourlyOnly(f, f.leaveHours),
                hourlyOnly(f, f.hourlyRate),
                hourlyOnly(f, f.regularPay),
                hourlyOnly(f, f.overtimePay),
                hourlyOnly(f, f.leavePay),
                money(f.tips),
                money(f.earnings),
                money(f.vacationPayout),
                money(f.gross)};
        for (const std::string& key : deductionKeys)
            row.push_back(money(f.deduction(key)));
        for (const Cents amount :
             {f.adjustmentDeductions, f.totalDeductions, f.net, f.employerContributions, f.employerCost})
            row.push_back(money(amount));
        table.push_back(std::move(row));
    }
    return csvFile(table);
}

std::string journalCsv(const ExportScope& scope) {
    core::CsvCells table{{"date", "run_id", "run_status", "account", "account_code", "debit", "credit", "memo"}};
    for (const BookRun* run : scope.runs) {
        const std::string memo = runMemo(*run);
        for (const core::Json& entry : listAt(member(run->run, "totals"), "journal"))
            table.push_back({textAt(run->run, "pay_date"), textAt(run->run, "id"), textAt(run->run, "status"),
                             text(textAt(entry, "account")), text(textAt(entry, "code")),
                             money(centsAt(entry, "debit")), money(centsAt(entry, "credit")), text(memo)});
    }
    return csvFile(table);
}

std::string ledgerCsv(const ExportScope& scope) {
    core::CsvCells table{{"entry_id", "run_id", "pay_date", "payee", "amount", "due_date", "status", "paid_at"}};
    for (const core::Json* entry : scope.entries)
        table.push_back({textAt(*entry, "id"), textAt(*entry, "run_id"), textAt(*entry, "pay_date"),
                         text(textAt(*entry, "payee")), money(centsAt(*entry, "amount")), textAt(*entry, "due_date"),
                         textAt(*entry, "status"), textAt(*entry, "paid_at")});
    return csvFile(table);
}

} // namespace

std::string exportCsv(ExportType type, const ExportScope& scope) {
    switch (type) {
    case ExportType::runs:
        return runsCsv(scope);
    case ExportType::stubs:
        return stubsCsv(scope);
    case ExportType::journal:
        return journalCsv(scope);
    case ExportType::ledger:
        return ledgerCsv(scope);
    }
    return {};
}

} // namespace backend::book
