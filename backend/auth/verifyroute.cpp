#include "autherror.h"
#include "authhandlers.h"
#include "backend/context.h"
#include "backend/http.h"
#include "backend/storage/emaillinks.h"
#include "flowstore.h"
#include "sessionissuer.h"
#include "userstore.h"

#include <optional>

namespace backend {

namespace {

struct Verified {
    std::optional<std::string> redirectTo;
    std::optional<std::string> authCode; // PKCE sign-ups: exchanged by the app for a session
    core::Json session;                  // other sign-ups with an address: handed over in the fragment
};

/** The address with `name=value` added to its query, before any fragment. */
std::string withQueryParameter(const std::string& address, const std::string& name, const std::string& value) {
    const auto hash = address.find('#');
    const std::string base = address.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? std::string() : address.substr(hash);
    return base + (base.find('?') == std::string::npos ? '?' : '&') + name + '=' + urlEncode(value) + fragment;
}

std::string withSessionFragment(const std::string& address, const core::Json& session) {
    const std::string base = address.substr(0, address.find('#'));
    return base + "#access_token=" + urlEncode(session["access_token"].get<std::string>()) +
           "&expires_at=" + std::to_string(session["expires_at"].get<std::int64_t>()) +
           "&expires_in=" + std::to_string(session["expires_in"].get<std::int64_t>()) +
           "&refresh_token=" + urlEncode(session["refresh_token"].get<std::string>()) +
           "&token_type=bearer&type=signup";
}

} // namespace

void handleVerify(ServerContext& ctx, const Request& req, Response& res) {
    const std::string type = req.param("type");
    const std::string token = req.param("token");
    if (type != "signup" && type != "email")
        throw AuthError(400, "validation_failed", "Unsupported verification type");
    if (token.empty())
        throw AuthError(400, "validation_failed", "Verify requires a token or a token hash");

    const std::int64_t now = ctx.nowMs();
    // The address stored at sign-up is used, never the one in the link, which anyone could change.
    const auto verified = ctx.db.transaction([&](const Connection& c) -> std::optional<Verified> {
        const auto link = emaillinks::consume(c, token, emaillinks::kSignup, now);
        if (!link)
            return std::nullopt;
        users::markEmailConfirmed(c, link->userId, now);
        Verified outcome{link->redirectTo, std::nullopt, nullptr};
        if (const auto flow = flows::latestOf(c, link->userId)) {
            outcome.authCode = flows::issueAuthCode(c, flow->id, now);
        } else if (link->redirectTo) {
            users::markSignedIn(c, link->userId, now);
            outcome.session = openSession(ctx, c, *users::byId(c, link->userId), "otp");
        }
        return outcome;
    });
    if (!verified)
        throw AuthError(403, "otp_expired", "Email link is invalid or has expired");

    if (!verified->redirectTo) {
        sendHtml(res, 200,
                 simplePage("E-mail address confirmed", "Your e-mail address is confirmed. You can sign in now."));
    } else if (verified->authCode) {
        res.redirect(withQueryParameter(*verified->redirectTo, "code", *verified->authCode), 303);
    } else {
        res.redirect(withSessionFragment(*verified->redirectTo, verified->session), 303);
    }
}

} // namespace backend
