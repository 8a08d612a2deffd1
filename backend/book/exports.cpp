#include "exports.h"

#include "backend/book/bookerror.h"
#include "backend/book/countries.h"
#include "backend/book/exportparts.h"
#include "backend/book/namedchoice.h"
#include "backend/book/runorder.h"

#include <algorithm>

namespace backend::book {

ExportType exportTypeNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, ExportType> kTypes[]{{"runs", ExportType::runs},
                                                                      {"stubs", ExportType::stubs},
                                                                      {"journal", ExportType::journal},
                                                                      {"ledger", ExportType::ledger}};
    return namedChoice(name, kTypes, "The export type must be runs, stubs, journal or ledger.");
}

ExportFormat exportFormatNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, ExportFormat> kFormats[]{
        {"csv", ExportFormat::csv}, {"quickbooks", ExportFormat::quickbooks}, {"xero", ExportFormat::xero}};
    return namedChoice(name, kFormats, "The export format must be csv, quickbooks or xero.");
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
