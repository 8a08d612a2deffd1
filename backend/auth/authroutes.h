#pragma once

namespace backend {

class Router;
struct ServerContext;

/** The auth service under /auth/v1: signup, token (password, refresh_token, pkce), user, logout, verify. */
void registerAuthRoutes(Router& router, ServerContext& ctx);

} // namespace backend
