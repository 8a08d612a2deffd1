#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Connection;

/** @brief An auth-service user as stored (times in milliseconds since 1970, UTC). */
struct UserRecord {
    std::string id;
    std::string email;
    std::string passwordHash;
    core::Json userMetadata = core::Json::object();
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
    std::optional<std::int64_t> emailConfirmedAt;
    std::optional<std::int64_t> confirmationSentAt;
    std::optional<std::int64_t> lastSignInAt;
};

namespace users {

[[nodiscard]] std::optional<UserRecord> byEmail(const Connection& c, std::string_view email);
[[nodiscard]] std::optional<UserRecord> byId(const Connection& c, std::string_view id);
/** Throws ConstraintError when the e-mail address is taken. */
void insert(const Connection& c, const UserRecord& user);
void markEmailConfirmed(const Connection& c, std::string_view id, std::int64_t at);
void markSignedIn(const Connection& c, std::string_view id, std::int64_t at);

} // namespace users

} // namespace backend
