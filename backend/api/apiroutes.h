#pragma once

#include "backend/net/router.h"

#include <functional>
#include <string>

namespace backend {

struct ServerContext;

/** The service API under /functions/v1/canadian-api. */
void registerApiRoutes(Router& router, ServerContext& ctx);

inline constexpr const char* kApiBase = "/functions/v1/canadian-api";

/** A service API handler, called only for a request with a valid access token. */
using ApiHandler =
    std::function<void(ServerContext& ctx, const std::string& userId, const Request& req, Response& res)>;
/** Wraps a handler so that a request without a valid, unexpired access token gets 401 {"error"}. */
[[nodiscard]] Handler signedIn(ServerContext& ctx, ApiHandler handler);

void handleRun(ServerContext& ctx, const std::string& userId, const Request& req, Response& res);
void handleBatch(ServerContext& ctx, const std::string& userId, const Request& req, Response& res);
void handleRequestConfirmation(ServerContext& ctx, const std::string& userId, const Request& req, Response& res);
void handleConfirmationStatus(ServerContext& ctx, const std::string& userId, const Request& req, Response& res);
void handleSignupSignal(ServerContext& ctx, const std::string& userId, const Request& req, Response& res);
/** GET /confirm?token=…: opened from the e-mail in a browser; the one-use token is its only credential. */
void handleConfirmLink(ServerContext& ctx, const Request& req, Response& res);

} // namespace backend
