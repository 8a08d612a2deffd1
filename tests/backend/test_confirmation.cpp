#include "backendfixture.h"

#include <gmock/gmock.h>

using namespace backendtest;
using core::Json;

namespace {

class ConfirmationTest : public BackendFixture {
protected:
    bool confirmed() const {
        const HttpReply reply = apiGet("/confirmation-status");
        EXPECT_EQ(reply.status, 200);
        return reply.json.at("confirmed").get<bool>();
    }
    std::string newestLinkPath() const {
        const std::string link = backend.get("/_dev/mail.json").json["mails"][0]["link"];
        return link.substr(backend.origin().size());
    }
};

TEST_F(ConfirmationTest, TheOutboxLinkConfirmsTheAccountOnce) {
    EXPECT_FALSE(confirmed());
    const HttpReply requested =
        backend.postText(std::string(kApiBase) + "/request-confirmation", "{}", account.accessToken);
    EXPECT_EQ(requested.status, 200);
    EXPECT_FALSE(confirmed()) << "asking is not confirming";

    const Json mail = backend.get("/_dev/mail.json").json["mails"][0];
    EXPECT_EQ(mail["to"], account.email);
    const std::string path = newestLinkPath();
    EXPECT_THAT(path, ::testing::MatchesRegex("/functions/v1/canadian-api/confirm\\?token=[A-Za-z0-9_-]{43}"));

    const HttpReply page = backend.get(path);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_THAT(page.body, ::testing::HasSubstr("Your e-mail address is confirmed."));
    EXPECT_TRUE(confirmed());

    const HttpReply reused = backend.get(path);
    EXPECT_EQ(reused.status, 400);
    EXPECT_THAT(reused.body, ::testing::HasSubstr("invalid, expired or already used"));
    EXPECT_EQ(backend.get(std::string(kApiBase) + "/confirm?token=made-up").status, 400);
    EXPECT_EQ(apiPost("/request-confirmation", Json::object()).json, Json({{"sent", false}, {"confirmed", true}}));
}

TEST_F(ConfirmationTest, OneAccountsLinkConfirmsOnlyThatAccount) {
    const TestAccount other = backend.signUp();
    apiPost("/request-confirmation", Json::object());
    backend.get(newestLinkPath());
    EXPECT_TRUE(confirmed());
    EXPECT_FALSE(backend.apiGet("/confirmation-status", other.accessToken).json["confirmed"].get<bool>());
}

TEST_F(ConfirmationTest, TheOutboxPageListsMailNewestFirstAndEscaped) {
    const TestAccount odd = backend.signUp("o'neil&co@example.test");
    backend.apiPost("/request-confirmation", Json::object(), odd.accessToken);
    apiPost("/request-confirmation", Json::object());

    const HttpReply page = backend.get("/_dev/mail");
    EXPECT_EQ(page.status, 200);
    const auto newest = page.body.find("To " + account.email);
    const auto older = page.body.find("To o&#39;neil&amp;co@example.test");
    ASSERT_NE(newest, std::string::npos) << page.body;
    ASSERT_NE(older, std::string::npos) << page.body;
    EXPECT_LT(newest, older);
    EXPECT_EQ(page.body.find("o'neil&co"), std::string::npos);
    EXPECT_THAT(page.body,
                ::testing::HasSubstr("<a href=\"" + backend.origin() + "/functions/v1/canadian-api/confirm?token="));
}

TEST_F(ConfirmationTest, TheSignupSignalIsTakenOnlyAsAnObject) {
    const Json signal = {
        {"fingerprint_hash", std::string(64, 'a')}, {"declared_country", "CA"}, {"declared_region", "ON"}};
    EXPECT_EQ(apiPost("/signup-signal", signal).status, 200);
    const HttpReply refused = backend.postText(std::string(kApiBase) + "/signup-signal", "[1,2]", account.accessToken);
    EXPECT_EQ(refused.status, 400);
    EXPECT_TRUE(refused.json["error"].is_string());
}

TEST(AutoConfirmTest, NewAccountsCountAsConfirmed) {
    auto options = TestBackend::testOptions();
    options.autoConfirm = true;
    const TestBackend backend(options);
    const TestAccount account = backend.signUp();
    EXPECT_EQ(backend.apiGet("/confirmation-status", account.accessToken).json, Json({{"confirmed", true}}));
}

} // namespace
