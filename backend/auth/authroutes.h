#pragma once

namespace httplib {
class Server;
}

namespace backend {

struct ServerContext;

/** The auth service under /auth/v1: signup, token (password, refresh_token, pkce), user, logout, verify. */
void registerAuthRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace backend
