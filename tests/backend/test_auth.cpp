#include "backend/security/crypto.h"
#include "backendfixture.h"

#include <gmock/gmock.h>

using namespace backendtest;
using core::Json;

namespace {

Json jwtPayload(const std::string& token) {
    const auto first = token.find('.');
    const auto second = token.find('.', first + 1);
    std::string bytes;
    EXPECT_TRUE(backend::base64UrlDecode(token.substr(first + 1, second - first - 1), bytes));
    return Json::parse(bytes);
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

class AuthTest : public ::testing::Test {
protected:
    TestBackend backend;

    HttpReply signIn(const std::string& email, const std::string& password) const {
        return backend.authPost("/token?grant_type=password",
                                {{"email", email}, {"password", password}, {"gotrue_meta_security", Json::object()}});
    }
};

TEST_F(AuthTest, SignUpAnswersASessionWithTheUserAndAnAccessTokenOfTheHostedForm) {
    const HttpReply reply = backend.authPost("/signup?redirect_to=https%3A%2F%2Fcorvantaapi.com%2Fdashboard",
                                             {{"email", "New.User@Example.test"},
                                              {"password", "secret-pass"},
                                              {"data", {{"plan", "free"}}},
                                              {"gotrue_meta_security", Json::object()}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    const Json& r = reply.json;
    EXPECT_THAT(keysOf(r), ::testing::ElementsAre("access_token", "token_type", "expires_in", "expires_at",
                                                  "refresh_token", "user"));
    EXPECT_EQ(r["token_type"], "bearer");
    EXPECT_EQ(r["expires_in"], 3600);
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(r["expires_at"].get<double>(), static_cast<double>(now + 3600), 5);

    const Json& user = r["user"];
    for (const char* key :
         {"id", "aud", "role", "email", "phone", "app_metadata", "user_metadata", "identities", "created_at",
          "updated_at", "is_anonymous", "email_confirmed_at", "confirmed_at", "last_sign_in_at"})
        EXPECT_TRUE(user.contains(key)) << key;
    EXPECT_EQ(user["email"], "new.user@example.test");
    EXPECT_EQ(user["aud"], "authenticated");
    EXPECT_EQ(user["user_metadata"], Json({{"plan", "free"}}));
    EXPECT_EQ(user["app_metadata"]["provider"], "email");
    EXPECT_THAT(user["created_at"].get<std::string>(), ::testing::MatchesRegex(kIsoUtcPattern));

    const Json claims = jwtPayload(r["access_token"]);
    EXPECT_THAT(keysOf(claims),
                ::testing::ElementsAre("iss", "sub", "aud", "exp", "iat", "email", "phone", "app_metadata",
                                       "user_metadata", "role", "aal", "amr", "session_id", "is_anonymous"));
    EXPECT_EQ(claims["sub"], user["id"]);
    EXPECT_EQ(claims["iss"], backend.origin() + "/auth/v1");
    EXPECT_EQ(claims["exp"].get<long long>() - claims["iat"].get<long long>(), 3600);
    EXPECT_EQ(claims["role"], "authenticated");
    EXPECT_EQ(claims["aal"], "aal1");
    EXPECT_EQ(claims["amr"][0]["method"], "password");
}

TEST_F(AuthTest, PasswordSignInGivesASessionWhoseTokenReadsTheUser) {
    const TestAccount account = backend.signUp("reader@example.test", "pass-word-1");
    const HttpReply signedIn = signIn("READER@example.test", "pass-word-1");
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    EXPECT_NE(signedIn.json["access_token"], account.accessToken);

    const HttpReply user = backend.authGet("/user", signedIn.json["access_token"]);
    ASSERT_EQ(user.status, 200);
    EXPECT_EQ(user.json["id"], account.userId);
    EXPECT_EQ(user.json["email"], "reader@example.test");
    // A lower-case scheme is a bearer too.
    const HttpReply lower = backend.get(
        "/auth/v1/user", {}, {{"apikey", backend.anonKey()}, {"Authorization", "bearer " + account.accessToken}});
    EXPECT_EQ(lower.status, 200);
}

TEST_F(AuthTest, AddressesAreFoldedInEveryScript) {
    const HttpReply signedUp =
        backend.authPost("/signup", {{"email", " \u00c9LODIE.\u03a3@EXAMPLE.test "}, {"password", "pass-word-1"}});
    ASSERT_EQ(signedUp.status, 200) << signedUp.body;
    EXPECT_EQ(signedUp.json["user"]["email"], "\u00e9lodie.\u03c3@example.test");
    EXPECT_EQ(signIn("\u00e9LODIE.\u03c3@example.TEST", "pass-word-1").status, 200);
    EXPECT_EQ(backend.authPost("/signup", {{"email", "\u00e9lodie.\u03c3@example.test"}, {"password", "pass-word-1"}})
                  .json["code"],
              "user_already_exists");
}

TEST_F(AuthTest, RefusalsCarryTheHostedCodesAndMessages) {
    backend.signUp("taken@example.test", "right-password");
    struct Case {
        const char* what;
        HttpReply reply;
        int status;
        const char* code;
        const char* message;
        Json extra = Json::object();
    };
    const Case cases[] = {
        {"wrong password", signIn("taken@example.test", "wrong-password"), 400, "invalid_credentials",
         "Invalid login credentials"},
        {"unknown e-mail", signIn("nobody@example.test", "right-password"), 400, "invalid_credentials",
         "Invalid login credentials"},
        {"duplicate", backend.authPost("/signup", {{"email", "Taken@Example.test"}, {"password", "another-one"}}), 422,
         "user_already_exists", "User already registered"},
        {"weak password",
         backend.authPost("/signup", {{"email", "weak@example.test"}, {"password", "12345"}}),
         422,
         "weak_password",
         "Password should be at least 6 characters.",
         {{"weak_password", {{"reasons", {"length"}}}}}},
        {"bad e-mail", backend.authPost("/signup", {{"email", "not-an-address"}, {"password", "secret-pass"}}), 400,
         "validation_failed", "Unable to validate email address: invalid format"},
        {"short challenge",
         backend.authPost("/signup", {{"email", "pkce@example.test"},
                                      {"password", "secret-pass"},
                                      {"code_challenge", "short"},
                                      {"code_challenge_method", "s256"}}),
         400, "validation_failed", "Code challenge has to be between 43 and 128 characters"},
        {"no grant", backend.authPost("/token?grant_type=magic", Json::object()), 400, "unsupported_grant_type",
         "unsupported_grant_type"},
        {"not JSON", backend.postText("/auth/v1/signup", "{nope", backend.anonKey(), backend.authHeaders()), 400,
         "bad_json", "Could not parse request body as JSON"},
        {"no bearer", backend.get("/auth/v1/user", {}, backend.authHeaders()), 401, "no_authorization",
         "This endpoint requires a valid Bearer token"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reply.status, c.status) << c.what << ": " << c.reply.body;
        Json expected = {{"code", c.code}, {"message", c.message}};
        expected.update(c.extra);
        EXPECT_EQ(c.reply.json, expected) << c.what;
        EXPECT_EQ(c.reply.header("x-sb-error-code"), c.code) << c.what;
        EXPECT_EQ(c.reply.header("X-Supabase-Api-Version"), "2024-01-01") << c.what;
    }
}

TEST_F(AuthTest, WithoutTheApiVersionHeaderErrorsTakeTheOlderShape) {
    const HttpReply reply =
        backend.post("/auth/v1/token?grant_type=password", {{"email", "x@example.test"}, {"password", "123456"}},
                     backend.anonKey(), {{"apikey", backend.anonKey()}});
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json,
              Json({{"code", 400}, {"error_code", "invalid_credentials"}, {"msg", "Invalid login credentials"}}));
    EXPECT_EQ(reply.header("x-sb-error-code"), "invalid_credentials");
    EXPECT_EQ(reply.header("X-Supabase-Api-Version"), "");
}

TEST_F(AuthTest, AuthEndpointsWantTheAnonKey) {
    const Json body = {{"email", "k@example.test"}, {"password", "secret-pass"}};
    const HttpReply missing = backend.post("/auth/v1/signup", body);
    EXPECT_EQ(missing.status, 401);
    EXPECT_EQ(missing.json["message"], "No API key found in request");
    const HttpReply wrong = backend.post("/auth/v1/signup", body, {}, {{"apikey", backend.anonKey() + "x"}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.json["message"], "Invalid API key");
    EXPECT_EQ(signIn("k@example.test", "secret-pass").status, 400) << "nothing was created";
}

TEST_F(AuthTest, LogoutScopesEndTheRightSessions) {
    const TestAccount account = backend.signUp();
    const HttpReply second = signIn(account.email, account.password);
    const HttpReply third = signIn(account.email, account.password);
    const std::string firstToken = account.accessToken;
    const std::string secondToken = second.json["access_token"];
    const std::string thirdToken = third.json["access_token"];

    EXPECT_EQ(backend.authPost("/logout?scope=others", Json::object(), firstToken).status, 204);
    EXPECT_EQ(backend.authGet("/user", firstToken).status, 200);
    const HttpReply ended = backend.authGet("/user", secondToken);
    EXPECT_EQ(ended.status, 403);
    EXPECT_EQ(ended.json["code"], "session_not_found");
    EXPECT_EQ(backend.apiGet("/credits", thirdToken).status, 401);
    EXPECT_EQ(backend.authPost("/token?grant_type=refresh_token", {{"refresh_token", second.json["refresh_token"]}})
                  .json["code"],
              "refresh_token_not_found");

    EXPECT_EQ(backend.authPost("/logout?scope=sideways", Json::object(), firstToken).status, 400);
    EXPECT_EQ(backend.authPost("/logout?scope=local", Json::object(), firstToken).status, 204);
    EXPECT_EQ(backend.apiGet("/credits", firstToken).status, 401);
    // Signing out twice is harmless.
    EXPECT_EQ(backend.authPost("/logout?scope=global", Json::object(), firstToken).status, 204);
    EXPECT_EQ(signIn(account.email, account.password).status, 200);
}

} // namespace
