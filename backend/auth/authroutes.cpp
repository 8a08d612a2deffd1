#include "authroutes.h"

#include "autherror.h"
#include "authhandlers.h"
#include "backend/context.h"
#include "backend/http.h"
#include "backend/security/crypto.h"

namespace backend {

namespace {

using Handler = void (*)(ServerContext&, const httplib::Request&, httplib::Response&);

// The hosted gateway refuses a missing or wrong key before the auth service sees the request.
bool apiKeyAccepted(const ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const std::string key = req.get_header_value("apikey");
    if (key.empty()) {
        sendJson(res, 401,
                 {{"message", "No API key found in request"},
                  {"hint", "No `apikey` request header or url param was found."}});
        return false;
    }
    if (!constantTimeEquals(key, ctx.options.anonKey)) {
        sendJson(
            res, 401,
            {{"message", "Invalid API key"}, {"hint", "Double check your Supabase `anon` or `service_role` API key."}});
        return false;
    }
    return true;
}

httplib::Server::Handler guarded(ServerContext& ctx, Handler handler, bool needsApiKey) {
    return [&ctx, handler, needsApiKey](const httplib::Request& req, httplib::Response& res) {
        if (needsApiKey && !apiKeyAccepted(ctx, req, res))
            return;
        try {
            handler(ctx, req, res);
        } catch (const AuthError& error) {
            sendAuthError(req, res, error);
        }
    };
}

} // namespace

core::Json authJsonBody(const httplib::Request& req) {
    auto body = jsonObjectBody(req);
    if (!body)
        throw AuthError(400, "bad_json", "Could not parse request body as JSON");
    return std::move(*body);
}

std::string textMember(const core::Json& body, const char* key) {
    if (!body.contains(key) || body[key].is_null())
        return {};
    if (!body[key].is_string())
        throw AuthError(400, "bad_json", std::string("Could not read \"") + key + "\" as a text");
    return body[key].get<std::string>();
}

void registerAuthRoutes(httplib::Server& server, ServerContext& ctx) {
    server.Post("/auth/v1/signup", guarded(ctx, handleSignup, true));
    server.Post("/auth/v1/token", guarded(ctx, handleToken, true));
    server.Get("/auth/v1/user", guarded(ctx, handleUser, true));
    server.Post("/auth/v1/logout", guarded(ctx, handleLogout, true));
    // Followed from an e-mail in a browser, which sends no key (the hosted gateway leaves it open too).
    server.Get("/auth/v1/verify", guarded(ctx, handleVerify, false));
}

} // namespace backend
