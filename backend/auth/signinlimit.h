#pragma once

#include "backend/net/message.h"

#include <string>

namespace backend {

struct ServerContext;

/**
 * Counts a password sign-in or a sign-up against the client's address and the e-mail address;
 * throws AuthError 429 (with Retry-After) once either has used up its attempts. Does nothing when
 * rate limiting is off.
 */
void countSignInAttempt(ServerContext& ctx, const Request& req, const std::string& email);

} // namespace backend
