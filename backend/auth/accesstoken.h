#pragma once

#include "backend/net/message.h"

#include <string>

namespace backend {

struct ServerContext;
struct SessionRecord;
struct UserRecord;

enum class AccessStatus { ok, missing, invalid, expired, sessionEnded };

/** @brief The outcome of checking a request's bearer access token. */
struct AccessCheck {
    AccessStatus status = AccessStatus::missing;
    std::string userId;
    std::string sessionId;
};

/** A signed HS256 access token for the user's session, valid for the configured expiry. */
[[nodiscard]] std::string issueAccessToken(const ServerContext& ctx, const UserRecord& user,
                                           const SessionRecord& session);
/** Checks the bearer token: signature, expiry, audience and that its session still exists. */
[[nodiscard]] AccessCheck checkAccess(ServerContext& ctx, const Request& req);

} // namespace backend
