#pragma once

#include "backend/book/records.h"
#include "core/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace backend::book {

enum class ExportType { runs, stubs, journal, ledger };
enum class ExportFormat { csv, quickbooks, xero };

/** The type named by a query value ("runs", "stubs", "journal", "ledger"); 400 for any other. */
[[nodiscard]] ExportType exportTypeNamed(std::string_view name);
/** The format named by a query value ("csv", "quickbooks", "xero"); 400 for any other. */
[[nodiscard]] ExportFormat exportFormatNamed(std::string_view name);

/** @brief What an export is made from. */
struct ExportInput {
    core::Json business;
    std::vector<BookRun> runs;               // the business's runs; also those whose ledger entries are exported
    core::Json ledger = core::Json::array(); // the business's ledger entries
    std::string from;                        // YYYY-MM-DD: pay dates, or due dates for the ledger
    std::string to;
};

/**
 * The export file's text. Runs, stubs and journal cover the runs paid in the range, voided runs
 * and their reversals included so the books net to zero; the ledger covers the entries due in
 * the range. 400 for a bad range; 500 when a transaction does not balance (a fault, never a file).
 */
[[nodiscard]] std::string exportText(ExportType type, ExportFormat format, const ExportInput& input);

} // namespace backend::book
