#pragma once

#include "core/json.h"
#include "yeartodate.h"

#include <vector>

namespace backend::book {

/** @brief Everything a pay run is computed from; the caller reads it from storage. */
struct PayRunInput {
    const core::Json& business;
    const std::vector<core::Json>& employees; // the business's employees, stored shape
    const core::Json& body;                   // the createRun request
    /** Lines of the business's final regular runs; those outside each employee's tax year are skipped. */
    const std::vector<EarlierLine>& earlierLines;
};

/** @brief A computed run, ready to store: ids, times and authors are the caller's to add. */
struct PayRun {
    core::Json run;            // pay_date, status, kind, rules_version, employee_count, credits_charged, totals
    core::Json lines;          // one per request line, in request order
    core::Json ledgerEntries;  // one per payee: payee, amount, due_date, status, pay_date, items
    core::Json balanceUpdates; // employee_id with the vacation bank or leave balance to store
    int creditsNeeded = 0;     // one per line
};

/** Checks a run request and computes its lines, totals, journal, ledger entries and balances. */
[[nodiscard]] PayRun computePayRun(const PayRunInput& input);

} // namespace backend::book
