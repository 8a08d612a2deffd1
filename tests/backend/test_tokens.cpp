#include "backend/security/crypto.h"
#include "backend/security/jwt.h"
#include "backendfixture.h"

#include <thread>
#include <vector>

using namespace backendtest;
using core::Json;

namespace {

class TokenTest : public ::testing::Test {
protected:
    ManualClock manualClock;
    TestBackend backend{[this] {
        auto options = TestBackend::testOptions(manualClock);
        options.jwtExpirySeconds = 60; // long enough that no token expires before the clock is moved
        return options;
    }()};
    TestAccount account = backend.signUp();

    HttpReply refresh(const std::string& token) const {
        return backend.authPost("/token?grant_type=refresh_token", {{"refresh_token", token}});
    }
};

TEST_F(TokenTest, AnExpiredAccessTokenIsRefusedUntilTheSessionIsRefreshed) {
    EXPECT_EQ(backend.apiGet("/credits", account.accessToken).status, 200);
    manualClock.advance(std::chrono::seconds(61));

    const HttpReply user = backend.authGet("/user", account.accessToken);
    EXPECT_EQ(user.status, 403);
    EXPECT_EQ(user.json["code"], "bad_jwt");
    const HttpReply credits = backend.apiGet("/credits", account.accessToken);
    EXPECT_EQ(credits.status, 401);
    EXPECT_EQ(credits.json["error"], "Access token expired. Sign in again.");

    const HttpReply refreshed = refresh(account.refreshToken);
    ASSERT_EQ(refreshed.status, 200) << refreshed.body;
    EXPECT_EQ(refreshed.json["expires_in"], 60);
    EXPECT_EQ(backend.apiGet("/credits", refreshed.json["access_token"]).status, 200);
}

TEST_F(TokenTest, TamperedOrForeignTokensAreRefused) {
    const std::string& token = account.accessToken;
    const auto firstDot = token.find('.');
    const auto secondDot = token.find('.', firstDot + 1);
    const TestAccount other = backend.signUp();

    // Another user's claims under this token's signature.
    const std::string otherPayload = other.accessToken.substr(
        other.accessToken.find('.') + 1, other.accessToken.rfind('.') - other.accessToken.find('.') - 1);
    std::string flippedSignature = token;
    flippedSignature[secondDot + 5] = flippedSignature[secondDot + 5] == 'A' ? 'B' : 'A';
    // The last character of a 32-byte signature carries two unused bits; setting one is an alteration too.
    std::string strayBits = token;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    strayBits.back() = alphabet[alphabet.find(strayBits.back()) ^ 1];
    const std::string algNone = backend::base64UrlEncode(R"({"alg":"none","typ":"JWT"})") + "." +
                                token.substr(firstDot + 1, secondDot - firstDot - 1) + ".";
    const std::string guessedSecret =
        backend::signJwt({{"sub", account.userId}, {"aud", "authenticated"}, {"exp", 4102444800}, {"session_id", "x"}},
                         "guessed secret");

    const std::string forgeries[] = {
        token.substr(0, firstDot + 1) + otherPayload + token.substr(secondDot),
        flippedSignature,
        strayBits,
        algNone,
        guessedSecret,
        backend.anonKey(),
        "not-a-jwt",
    };
    for (const std::string& forged : forgeries) {
        const HttpReply user = backend.authGet("/user", forged);
        EXPECT_EQ(user.status, 403) << forged;
        EXPECT_EQ(user.json["code"], "bad_jwt") << forged;
        const HttpReply credits = backend.apiGet("/credits", forged);
        EXPECT_EQ(credits.status, 401) << forged;
        EXPECT_TRUE(credits.json["error"].is_string()) << forged;
    }
}

TEST_F(TokenTest, RefreshTokensRotateAndOneReusedLaterEndsTheSession) {
    const HttpReply first = refresh(account.refreshToken);
    ASSERT_EQ(first.status, 200);
    const std::string child = first.json["refresh_token"];
    EXPECT_NE(child, account.refreshToken);
    EXPECT_EQ(first.json["user"]["id"], account.userId);

    manualClock.advance(std::chrono::seconds(11));
    const HttpReply reused = refresh(account.refreshToken);
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(reused.json["code"], "refresh_token_already_used");
    // The reuse ended the whole session: its newer token and its access token are dead too.
    EXPECT_EQ(refresh(child).json["code"], "refresh_token_not_found");
    EXPECT_EQ(backend.apiGet("/credits", first.json["access_token"]).json["error"], "Session ended. Sign in again.");
}

// A refresh whose answer was lost (a time-out) is tried again with the same token.
TEST_F(TokenTest, ARetryWithinTheReuseIntervalGetsTheCurrentTokenOfTheSession) {
    const HttpReply first = refresh(account.refreshToken);
    ASSERT_EQ(first.status, 200);
    manualClock.advance(std::chrono::seconds(9));
    const HttpReply retried = refresh(account.refreshToken);
    ASSERT_EQ(retried.status, 200) << retried.body;
    EXPECT_EQ(retried.json["refresh_token"], first.json["refresh_token"]);
    EXPECT_EQ(backend.apiGet("/credits", retried.json["access_token"]).status, 200);

    // The session goes on from there, and a retry of the older token still finds its newest token.
    const HttpReply second = refresh(first.json["refresh_token"]);
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(refresh(account.refreshToken).json["refresh_token"], second.json["refresh_token"]);
    EXPECT_EQ(refresh(second.json["refresh_token"]).status, 200);
}

TEST_F(TokenTest, ConcurrentRefreshesOfOneTokenAllKeepTheSession) {
    std::vector<HttpReply> replies(8);
    std::vector<std::thread> clients;
    for (HttpReply& reply : replies)
        clients.emplace_back([&] { reply = refresh(account.refreshToken); });
    for (auto& client : clients)
        client.join();
    for (const HttpReply& reply : replies) {
        ASSERT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.json["refresh_token"], replies.front().json["refresh_token"]);
    }
    EXPECT_EQ(refresh(replies.front().json["refresh_token"]).status, 200);
}

TEST_F(TokenTest, MalformedAndUnknownRefreshTokensAreTold) {
    const HttpReply shortToken = refresh("abc");
    EXPECT_EQ(shortToken.status, 400);
    EXPECT_EQ(shortToken.json, Json({{"code", "validation_failed"}, {"message", "Refresh token is not valid"}}));
    EXPECT_EQ(refresh("").json["code"], "validation_failed");
    const HttpReply unknown = refresh(backend::randomToken());
    EXPECT_EQ(unknown.status, 400);
    EXPECT_EQ(unknown.json["code"], "refresh_token_not_found");
}

TEST(JwtTest, SignedTokensVerifyOnlyWithTheirSecretAndBeforeTheirExpiry) {
    const std::string token = backend::signJwt({{"sub", "u"}, {"exp", 100}}, "secret");
    EXPECT_EQ(backend::verifyJwt(token, "secret", 99).status, backend::JwtStatus::valid);
    EXPECT_EQ(backend::verifyJwt(token, "secret", 99).claims["sub"], "u");
    EXPECT_EQ(backend::verifyJwt(token, "secret", 100).status, backend::JwtStatus::expired);
    EXPECT_EQ(backend::verifyJwt(token, "other", 99).status, backend::JwtStatus::badSignature);
    EXPECT_EQ(backend::verifyJwt(token + ".x", "secret", 99).status, backend::JwtStatus::malformed);
    EXPECT_EQ(backend::verifyJwt(backend::signJwt({{"sub", "u"}}, "secret"), "secret", 0).status,
              backend::JwtStatus::malformed)
        << "no exp";
}

TEST(CryptoTest, Base64UrlRoundTripsAndRefusesOtherAlphabets) {
    for (const std::string bytes : {"", "f", "fo", "foo", "foob", "\xff\xfe\xfd"}) {
        std::string back;
        ASSERT_TRUE(backend::base64UrlDecode(backend::base64UrlEncode(bytes), back));
        EXPECT_EQ(back, bytes);
    }
    EXPECT_EQ(backend::base64UrlEncode("\xfb\xff"), "-_8");
    std::string out;
    EXPECT_FALSE(backend::base64UrlDecode("ab+/", out));
    EXPECT_FALSE(backend::base64UrlDecode("abc=", out));
    EXPECT_FALSE(backend::base64UrlDecode("-_9", out)) << "stray low bits";
    EXPECT_TRUE(backend::constantTimeEquals("same", "same"));
    EXPECT_FALSE(backend::constantTimeEquals("same", "sane"));
    EXPECT_FALSE(backend::constantTimeEquals("same", "same!"));
}

} // namespace
