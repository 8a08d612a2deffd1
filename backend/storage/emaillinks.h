#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Connection;

/** @brief A one-use link sent by e-mail: the auth service's sign-up link or the service API's confirmation. */
struct EmailLinkRecord {
    std::string userId;
    std::optional<std::string> redirectTo;
};

namespace emaillinks {

inline constexpr std::string_view kSignup = "signup";
inline constexpr std::string_view kConfirmation = "confirmation";

/** Stores a new link token (its digest only) and returns the token. */
[[nodiscard]] std::string create(const Connection& c, std::string_view userId, std::string_view purpose,
                                 const std::optional<std::string>& redirectTo, std::int64_t expiresAt);
/** Uses up the token: its record when it exists, has this purpose and has not expired. */
[[nodiscard]] std::optional<EmailLinkRecord> consume(const Connection& c, std::string_view token,
                                                     std::string_view purpose, std::int64_t now);
void removeAllOf(const Connection& c, std::string_view userId, std::string_view purpose);

} // namespace emaillinks

} // namespace backend
