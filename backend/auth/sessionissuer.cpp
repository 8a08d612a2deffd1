#include "sessionissuer.h"

#include "accesstoken.h"
#include "backend/context.h"
#include "backend/security/crypto.h"
#include "sessionstore.h"
#include "userjson.h"
#include "userstore.h"

namespace backend {

core::Json openSession(const ServerContext& ctx, const Connection& c, const UserRecord& user, std::string_view method) {
    const SessionRecord session{randomUuid(), user.id, std::string(method), ctx.nowMs()};
    sessions::create(c, session);
    return continueSession(ctx, c, user, session);
}

core::Json continueSession(const ServerContext& ctx, const Connection& c, const UserRecord& user,
                           const SessionRecord& session) {
    const std::string refreshToken = randomToken();
    sessions::addRefreshToken(c, sha256Hex(refreshToken), session.id, ctx.nowMs());
    const std::int64_t expiresIn = ctx.options.jwtExpirySeconds;
    return {
        {"access_token", issueAccessToken(ctx, user, session)},
        {"token_type", "bearer"},
        {"expires_in", expiresIn},
        {"expires_at", ctx.nowSeconds() + expiresIn},
        {"refresh_token", refreshToken},
        {"user", userJson(user)},
    };
}

} // namespace backend
