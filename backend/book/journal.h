#pragma once

#include "core/json.h"
#include "money.h"

#include <string>
#include <vector>

namespace backend::book {

/** @brief What one payee is owed by a run, with the code of its payable account. */
struct PayeeTotal {
    std::string payee;
    std::string accountCode;
    Cents amount = 0;
};

/** @brief The sums a run's journal is made of. */
struct JournalSums {
    std::string country;
    Cents wages = 0;
    Cents employerContributions = 0;
    Cents adjustmentDeductions = 0;
    Cents net = 0;
    std::vector<PayeeTotal> payees;
};

/** The run's journal: wages and employer costs debited, what is owed credited; a 500 when it does not balance. */
[[nodiscard]] core::Json journalEntries(const JournalSums& sums);

/** The same journal with every entry's sides swapped, as a reversal books it. */
[[nodiscard]] core::Json swappedJournal(const core::Json& journal);

/** Refuses (500) a journal whose debits and credits differ by a cent or more. */
void checkBalanced(const core::Json& journal);

} // namespace backend::book
