#pragma once

#include "backend/book/records.h"
#include "core/json.h"

#include <string>
#include <vector>

namespace backend::book {

/** @brief A stored run to void, with what it touched; the caller reads it from storage. */
struct VoidInput {
    const core::Json& business;
    const BookRun& run;              // the stored run, with its "id", and its lines
    const core::Json& ledgerEntries; // the run's ledger entries, with their "id"
    const core::Json& employees;     // the current records of the run's employees
    std::string voidDate;            // today, YYYY-MM-DD
    std::string now;                 // ISO 8601 UTC
    std::string actor;               // the e-mail of who voids it
};

/** @brief The changes a void makes; ids and the reversal's own times are the caller's to add. */
struct VoidResult {
    core::Json originalUpdate;  // status "voided", voided_at, voided_by (the caller adds reversed_by)
    core::Json reversalRun;     // kind "adjustment", status "reversal", negated totals, journal sides swapped
    core::Json reversalLines;   // the lines negated
    core::Json voidedEntryIds;  // the run's open entries, now "voided"
    core::Json reversalEntries; // per paid entry, an open credit of minus its amount for the same payee
    core::Json balanceUpdates;  // vacation banks and leave balances with the run's effect taken back
};

/** Voids a final run: nothing is deleted, a reversal is recorded against it. 409 for any other run. */
[[nodiscard]] VoidResult voidRun(const VoidInput& input);

} // namespace backend::book
