#include "recordaccess.h"

#include "backend/book/bookerror.h"
#include "backend/book/records.h"
#include "backend/bookstore/employeestore.h"

namespace backend::bookapi {

namespace {

template <typename Record, typename BusinessOf>
Reachable<Record> reachable(const Connection& c, const BookCall& call, std::optional<Record> record,
                            BusinessOf businessOf, const char* notFound) {
    if (!record)
        throw book::BookError(404, notFound);
    BookAccess access = requireBusiness(c, call, businessOf(*record), notFound);
    return {std::move(*record), std::move(access)};
}

} // namespace

Reachable<core::Json> requireEmployee(const Connection& c, const BookCall& call, std::string_view employeeId) {
    return reachable(
        c, call, employees::byId(c, employeeId),
        [](const core::Json& employee) { return book::textAt(employee, "business_id"); }, "Employee not found.");
}

Reachable<StoredRun> requireRun(const Connection& c, const BookCall& call, std::string_view runId) {
    return reachable(
        c, call, payruns::byId(c, runId), [](const StoredRun& run) { return run.businessId; }, "Run not found.");
}

Reachable<StoredEntry> requireEntry(const Connection& c, const BookCall& call, std::string_view entryId) {
    return reachable(
        c, call, ledger::byId(c, entryId), [](const StoredEntry& entry) { return entry.businessId; },
        "Remittance not found.");
}

} // namespace backend::bookapi
