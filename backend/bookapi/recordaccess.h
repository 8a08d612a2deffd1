#pragma once

#include "backend/bookstore/ledgerstore.h"
#include "backend/bookstore/payrunstore.h"
#include "bookcall.h"

namespace backend::bookapi {

/** @brief A record of a business the caller may see, with that business. */
template <typename Record>
struct Reachable {
    Record record;
    BookAccess access;
};

// Each gives 404 when the record does not exist or its business is not the caller's to see.

[[nodiscard]] Reachable<core::Json> requireEmployee(const Connection& c, const BookCall& call,
                                                    std::string_view employeeId);
[[nodiscard]] Reachable<StoredRun> requireRun(const Connection& c, const BookCall& call, std::string_view runId);
[[nodiscard]] Reachable<StoredEntry> requireEntry(const Connection& c, const BookCall& call, std::string_view entryId);

} // namespace backend::bookapi
