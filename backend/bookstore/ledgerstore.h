#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Connection;

/** @brief A stored remittance and the business it belongs to. */
struct StoredEntry {
    std::string businessId;
    core::Json entry;
};

// Entries come back as the ledger lists them: "id", "run_id", "payee", "amount", "due_date", "status",
// "pay_date", "items", and "paid_at" and "paid_by" once paid.
namespace ledger {

/** Stores the entries of a run, each under a new id. */
void insert(const Connection& c, std::string_view businessId, std::string_view runId, const core::Json& entries,
            std::int64_t at);
void markPaid(const Connection& c, std::string_view entryId, std::int64_t at, std::string_view by);
void reopen(const Connection& c, std::string_view entryId);
void markVoided(const Connection& c, const core::Json& entryIds);

[[nodiscard]] std::optional<StoredEntry> byId(const Connection& c, std::string_view entryId);
/** Every entry of the business by due date, then payee. */
[[nodiscard]] core::Json ofBusiness(const Connection& c, std::string_view businessId);
[[nodiscard]] core::Json openOf(const Connection& c, std::string_view businessId);
[[nodiscard]] core::Json ofRun(const Connection& c, std::string_view runId);
/** The entries whose pay date is from `from` to `to` (YYYY-MM-DD). */
[[nodiscard]] core::Json paidBetween(const Connection& c, std::string_view businessId, std::string_view from,
                                     std::string_view to);
/** The entries due from `from` to `to`. */
[[nodiscard]] core::Json dueBetween(const Connection& c, std::string_view businessId, std::string_view from,
                                    std::string_view to);
/** What is still owed per payee ({"payee", "amount"}, non-zero), the payee due earliest first. */
[[nodiscard]] core::Json owedOf(const Connection& c, std::string_view businessId);

} // namespace ledger

} // namespace backend
