#include "signinlimit.h"

#include "autherror.h"
#include "backend/context.h"

namespace backend {

namespace {

[[noreturn]] void refuse(std::int64_t waitMs, const std::string& who) {
    const std::int64_t seconds = (waitMs + 999) / 1000;
    AuthError error(429, "over_request_rate_limit",
                    "Too many sign-in attempts " + who + ". Try again in " + std::to_string(seconds) +
                        (seconds == 1 ? " second." : " seconds."));
    error.setRetryAfter(seconds);
    throw error;
}

} // namespace

void countSignInAttempt(ServerContext& ctx, const Request& req, const std::string& email) {
    if (!ctx.options.rateLimit)
        return;
    const std::int64_t now = ctx.nowMs();
    if (const std::int64_t wait = ctx.attemptsByClient.take(req.remoteAddress, now))
        refuse(wait, "from this address");
    if (const std::int64_t wait = ctx.attemptsByEmail.take(email, now))
        refuse(wait, "for this e-mail address");
}

} // namespace backend
