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
    const std::string refreshToken = randomToken();
    sessions::addRefreshToken(c, sha256Hex(refreshToken), session.id, ctx.nowMs());
    return tokenReply(ctx, user, session, refreshToken);
}

std::string successorToken(const ServerContext& ctx, std::string_view used) {
    return base64UrlEncode(hmacSha256(ctx.jwtSecret, "refresh-token-successor:" + std::string(used)));
}

core::Json tokenReply(const ServerContext& ctx, const UserRecord& user, const SessionRecord& session,
                      const std::string& refreshToken) {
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
