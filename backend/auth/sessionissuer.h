#pragma once

#include "core/json.h"

#include <string_view>

namespace backend {

class Connection;
struct ServerContext;
struct SessionRecord;
struct UserRecord;

/** Opens a new session for the user (in the caller's transaction) and returns the token reply. */
[[nodiscard]] core::Json openSession(const ServerContext& ctx, const Connection& c, const UserRecord& user,
                                     std::string_view method);
/** A new refresh token for the session (only its digest is stored) and the token reply around it. */
[[nodiscard]] core::Json continueSession(const ServerContext& ctx, const Connection& c, const UserRecord& user,
                                         const SessionRecord& session);

} // namespace backend
