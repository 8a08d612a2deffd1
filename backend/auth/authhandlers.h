#pragma once

// The auth service's handlers. Each throws AuthError for a refusal; registerAuthRoutes words it.

#include "core/json.h"

#include <httplib.h>

#include <string>

namespace backend {

struct ServerContext;

void handleSignup(ServerContext& ctx, const httplib::Request& req, httplib::Response& res);
void handleVerify(ServerContext& ctx, const httplib::Request& req, httplib::Response& res);
void handleToken(ServerContext& ctx, const httplib::Request& req, httplib::Response& res);
void handleUser(ServerContext& ctx, const httplib::Request& req, httplib::Response& res);
void handleLogout(ServerContext& ctx, const httplib::Request& req, httplib::Response& res);

/** The body as a JSON object, or AuthError 400 bad_json. */
[[nodiscard]] core::Json authJsonBody(const httplib::Request& req);
/** A text member ("" when absent or null), or AuthError 400 bad_json when it is of another type. */
[[nodiscard]] std::string textMember(const core::Json& body, const char* key);

} // namespace backend
