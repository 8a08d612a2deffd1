#pragma once

#include "backend/book/exports.h"
#include "backend/book/money.h"
#include "backend/book/periods.h"

#include <string>
#include <vector>

namespace backend::book {

/** @brief The runs and ledger entries an export covers, in the order they are written. */
struct ExportScope {
    std::vector<const BookRun*> runs;       // paid in the range, by pay date
    std::vector<const core::Json*> entries; // due in the range, by due date then payee
};

[[nodiscard]] ExportScope exportScope(ExportType type, const ExportInput& input);

/** "Payroll 2026-03-13", marked "(voided)" or "(reversal)" for runs that no longer count. */
[[nodiscard]] std::string runMemo(const BookRun& run);

/** @brief One line of an accounting transaction: debits positive, credits negative. */
struct PostingLine {
    std::string account;
    std::string code;
    Cents amount = 0;
};

/** @brief One balanced accounting transaction of an export. */
struct Transaction {
    std::string date; // YYYY-MM-DD
    std::string docNumber;
    std::string memo;
    std::vector<PostingLine> lines;
};

/** The export's transactions, each checked to balance to the cent. */
[[nodiscard]] std::vector<Transaction> exportTransactions(ExportType type, const ExportScope& scope,
                                                          const std::vector<BookRun>& runs);

[[nodiscard]] std::string exportCsv(ExportType type, const ExportScope& scope);
[[nodiscard]] std::string iifFile(const std::vector<Transaction>& transactions);
[[nodiscard]] std::string xeroFile(const std::vector<Transaction>& transactions, const std::string& country);

} // namespace backend::book
