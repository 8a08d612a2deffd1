#pragma once

#include "bookaccess.h"
#include "core/json.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace backend {

class Connection;

/** @brief A business as the caller's list shows it. */
struct ListedBusiness {
    BookAccess access;
    std::int64_t employeeCount = 0; // active employees
};

namespace businesses {

void insert(const Connection& c, std::string_view ownerId, const core::Json& record, std::int64_t at);
void update(const Connection& c, std::string_view id, const core::Json& record);
void archive(const Connection& c, std::string_view id, std::int64_t at);

/** The caller's own businesses, then those shared with the caller's confirmed address, each oldest first. */
[[nodiscard]] std::vector<ListedBusiness> visibleTo(const Connection& c, const BookCaller& caller);

} // namespace businesses

} // namespace backend
