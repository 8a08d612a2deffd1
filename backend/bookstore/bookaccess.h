#pragma once

#include "core/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Connection;

/** @brief Who asks the payroll book: the account, its folded address and whether the service confirmed it. */
struct BookCaller {
    std::string userId;
    std::string email;
    bool confirmed = false;
};

enum class BookRole { owner, accountant, viewer };

/** "owner", "accountant" or "viewer". */
[[nodiscard]] const char* roleName(BookRole role);
/** The role a share's stored name gives; "owner" only for the owner's own row. */
[[nodiscard]] BookRole roleNamed(std::string_view name);

/** @brief A business the caller may see, and in which role. */
struct BookAccess {
    BookCaller caller;
    core::Json business; // the stored record
    std::string ownerId;
    std::string ownerEmail;
    BookRole role = BookRole::viewer;

    [[nodiscard]] std::string businessId() const { return business.at("id").get<std::string>(); }
};

namespace bookaccess {

[[nodiscard]] BookCaller callerOf(const Connection& c, std::string_view userId);

/**
 * The business, unless it is archived or the caller neither owns it nor holds a share of it under a confirmed
 * address: an invitation to an address waits until the account holding it is confirmed.
 */
[[nodiscard]] std::optional<BookAccess> accessTo(const Connection& c, const BookCaller& caller,
                                                 std::string_view businessId);

} // namespace bookaccess

} // namespace backend
