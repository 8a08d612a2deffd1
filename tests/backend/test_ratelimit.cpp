#include "backendfixture.h"

#include <gmock/gmock.h>

using namespace backendtest;
using core::Json;

namespace {

class RateLimitTest : public ::testing::Test {
protected:
    ManualClock manualClock;
    TestBackend backend{TestBackend::testOptions(manualClock)};

    HttpReply signIn(const std::string& email, const std::string& password = "wrong-password") const {
        return backend.authPost("/token?grant_type=password", {{"email", email}, {"password", password}});
    }
};

TEST_F(RateLimitTest, PasswordGuessesForOneAddressAreLimited) {
    const TestAccount account = backend.signUp("guessed@example.test");
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(signIn(account.email).status, 400) << i;

    const HttpReply limited = signIn(account.email);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.json["code"], "over_request_rate_limit");
    EXPECT_THAT(limited.json["message"].get<std::string>(),
                ::testing::MatchesRegex("Too many sign-in attempts for this e-mail address\\. Try again in [0-9]+ "
                                        "seconds\\."));
    EXPECT_GT(std::stoi(limited.header("Retry-After")), 0);
    // The right password is no way around it, and the count does not care about letter case.
    EXPECT_EQ(signIn("GUESSED@example.test", account.password).status, 429);
    EXPECT_EQ(signIn("someone-else@example.test").status, 400);

    manualClock.advance(std::chrono::seconds(std::stoi(limited.header("Retry-After"))));
    EXPECT_EQ(signIn(account.email, account.password).status, 200);
}

TEST_F(RateLimitTest, SignUpsAndSignInsFromOneClientAreLimited) {
    for (int i = 0; i < 30; ++i) {
        const std::string email = "visitor" + std::to_string(i) + "@example.test";
        ASSERT_EQ((i % 2 ? signIn(email) : backend.authPost("/signup", {{"email", email}, {"password", "pass-word-1"}}))
                      .status,
                  i % 2 ? 400 : 200)
            << i;
    }
    const HttpReply limited =
        backend.authPost("/signup", {{"email", "late@example.test"}, {"password", "pass-word-1"}});
    EXPECT_EQ(limited.status, 429);
    EXPECT_THAT(limited.json["message"].get<std::string>(), ::testing::HasSubstr("from this address"));
    EXPECT_FALSE(limited.header("Retry-After").empty());
    // Signed-in calls are not counted.
    EXPECT_EQ(backend.authPost("/token?grant_type=refresh_token", {{"refresh_token", "x"}}).status, 400);
}

TEST(RateLimitOffTest, TurnedOffNothingIsLimited) {
    auto options = TestBackend::testOptions();
    options.rateLimit = false;
    const TestBackend backend(options);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(
            backend.authPost("/token?grant_type=password", {{"email", "a@example.test"}, {"password", "nope"}}).status,
            400)
            << i;
}

} // namespace
