#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Connection;

/** @brief A signed-in session; its refresh tokens rotate, its id is the JWT's "session_id". */
struct SessionRecord {
    std::string id;
    std::string userId;
    std::string method; // "password", "otp" or "pkce": the JWT's "amr" method
    std::int64_t createdAt = 0;
};

struct RefreshTokenRecord {
    std::int64_t id = 0;
    std::string sessionId;
    bool revoked = false;
    std::optional<std::int64_t> revokedAt; // unknown for tokens used before it was recorded
};

namespace sessions {

void create(const Connection& c, const SessionRecord& session);
[[nodiscard]] std::optional<SessionRecord> byId(const Connection& c, std::string_view id);
void remove(const Connection& c, std::string_view id);
void removeAllOf(const Connection& c, std::string_view userId);
void removeOthersOf(const Connection& c, std::string_view userId, std::string_view keepSessionId);

void addRefreshToken(const Connection& c, std::string_view tokenHash, std::string_view sessionId, std::int64_t at);
[[nodiscard]] std::optional<RefreshTokenRecord> findRefreshToken(const Connection& c, std::string_view tokenHash);
/** Marks the token used at `at`; false when it already was (a second use). */
bool revokeRefreshToken(const Connection& c, std::int64_t tokenId, std::int64_t at);
void markRefreshed(const Connection& c, std::string_view sessionId, std::int64_t at);

} // namespace sessions

} // namespace backend
