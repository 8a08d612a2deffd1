#include "exports.h"

#include "backend/book/bookerror.h"
#include "backend/book/exportparts.h"
#include "backend/book/runorder.h"

#include <algorithm>

namespace backend::book {

ExportType exportTypeNamed(std::string_view name) {
    if (name == "runs")
        return ExportType::runs;
    if (name == "stubs")
        return ExportType::stubs;
    if (name == "journal")
        return ExportType::journal;
    if (name == "ledger")
        return ExportType::ledger;
    throw BookError(400, "The export type must be runs, stubs, journal or ledger.");
}

ExportFormat exportFormatNamed(std::string_view name) {
    if (name == "csv")
        return ExportFormat::csv;
    if (name == "quickbooks")
        return ExportFormat::quickbooks;
    if (name == "xero")
        return ExportFormat::xero;
    throw BookError(400, "The export format must be csv, quickbooks or xero.");
}

ExportScope exportScope(ExportType type, const ExportInput& input) {
    const DateRange range = readDateRange(input.from, input.to);
    ExportScope scope;
    if (type != ExportType::ledger) {
        for (const BookRun* run : runsByPayDate(input.runs)) {
            if (range.contains(textAt(run->run, "pay_date")))
                scope.runs.push_back(run);
        }
        return scope;
    }
    for (const core::Json& entry : input.ledger) {
        if (range.contains(textAt(entry, "due_date")))
            scope.entries.push_back(&entry);
    }
    std::stable_sort(scope.entries.begin(), scope.entries.end(), [](const core::Json* a, const core::Json* b) {
        const std::string dueA = textAt(*a, "due_date");
        const std::string dueB = textAt(*b, "due_date");
        return dueA != dueB ? dueA < dueB : textAt(*a, "payee") < textAt(*b, "payee");
    });
    return scope;
}

std::string runMemo(const BookRun& run) {
    const std::string status = textAt(run.run, "status");
    const std::string memo = "Payroll " + textAt(run.run, "pay_date");
    if (status == "voided" || status == "reversal")
        return memo + " (" + status + ")";
    return memo;
}

std::string exportText(ExportType type, ExportFormat format, const ExportInput& input) {
    const ExportScope scope = exportScope(type, input);
    switch (format) {
    case ExportFormat::csv:
        return exportCsv(type, scope);
    case ExportFormat::quickbooks:
        return iifFile(exportTransactions(type, scope, input.runs));
    case ExportFormat::xero:
        return xeroFile(exportTransactions(type, scope, input.runs), countryOf(input.business));
    }
    throw BookError(500, "The export format is not known.");
}

} // namespace backend::book
