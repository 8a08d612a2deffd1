#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

namespace backend {

class Connection;
struct ServerContext;
struct SessionRecord;
struct UserRecord;

/** Opens a new session for the user (in the caller's transaction) and returns the token reply. */
[[nodiscard]] core::Json openSession(const ServerContext& ctx, const Connection& c, const UserRecord& user,
                                     std::string_view method);
/** The token reply of the session: a fresh access token and the given refresh token. */
[[nodiscard]] core::Json tokenReply(const ServerContext& ctx, const UserRecord& user, const SessionRecord& session,
                                    const std::string& refreshToken);
/**
 * The refresh token that replaces `used`. It is derived from it under the server's secret, so a
 * retry of a refresh whose answer was lost can be given the same token again, although only its
 * digest is stored.
 */
[[nodiscard]] std::string successorToken(const ServerContext& ctx, std::string_view used);

} // namespace backend
