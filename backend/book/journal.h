#pragma once

#include "core/json.h"
#include "government.h"

#include <string>
#include <vector>

namespace backend::book {

/** @brief The sums a journal is made of: a run's, or one line's. */
struct JournalSums {
    std::string country;
    Cents wages = 0;
    Cents employerContributions = 0;
    Cents adjustmentDeductions = 0;
    Cents net = 0;
    std::vector<PayeeTotal> payees;
};

/** The journal: wages and employer costs debited, what is owed credited; a 500 when it does not balance. */
[[nodiscard]] core::Json journalEntries(const JournalSums& sums);

/** The same journal with every entry's sides swapped, as a reversal books it. */
[[nodiscard]] core::Json swappedJournal(const core::Json& journal);

/** Refuses (500) a journal whose debits and credits differ by a cent or more. */
void checkBalanced(const core::Json& journal);

} // namespace backend::book
