#pragma once

// The auth service's handlers. Each throws AuthError for a refusal; registerAuthRoutes words it.

#include "core/json.h"

#include "backend/net/message.h"

#include <string>

namespace backend {

struct ServerContext;

void handleSignup(ServerContext& ctx, const Request& req, Response& res);
void handleVerify(ServerContext& ctx, const Request& req, Response& res);
void handleToken(ServerContext& ctx, const Request& req, Response& res);
void handleUser(ServerContext& ctx, const Request& req, Response& res);
void handleLogout(ServerContext& ctx, const Request& req, Response& res);

/** The body as a JSON object, or AuthError 400 bad_json. */
[[nodiscard]] core::Json authJsonBody(const Request& req);
/** A text member ("" when absent or null), or AuthError 400 bad_json when it is of another type. */
[[nodiscard]] std::string textMember(const core::Json& body, const char* key);

} // namespace backend
