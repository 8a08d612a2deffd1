#include "backend/security/crypto.h"
#include "backendfixture.h"

#include <gmock/gmock.h>

using namespace backendtest;
using core::Json;

namespace {

const std::string kVerifier = std::string(112, 'a').replace(0, 8, "0123cdef");
const std::string kDashboard = "https://corvantaapi.com/dashboard";

class EmailLinkTest : public ::testing::Test {
protected:
    ManualClock manualClock;
    TestBackend backend{[this] {
        auto options = TestBackend::testOptions(manualClock);
        options.requireEmailLink = true;
        return options;
    }()};

    HttpReply signUp(const std::string& email, bool withChallenge) const {
        Json body = {{"email", email},
                     {"password", "secret-pass"},
                     {"data", Json::object()},
                     {"gotrue_meta_security", Json::object()}};
        if (withChallenge) {
            body["code_challenge"] = backend::base64UrlEncode(backend::sha256(kVerifier));
            body["code_challenge_method"] = "s256";
        }
        return backend.authPost("/signup?redirect_to=https%3A%2F%2Fcorvantaapi.com%2Fdashboard", body);
    }
    HttpReply signIn(const std::string& email) const {
        return backend.authPost("/token?grant_type=password", {{"email", email}, {"password", "secret-pass"}});
    }
    HttpReply exchange(const std::string& code, const std::string& verifier) const {
        return backend.authPost("/token?grant_type=pkce", {{"auth_code", code}, {"code_verifier", verifier}});
    }
    /** The path and query of the newest outbox link, checked to lead to this backend. */
    std::string newestLink() const {
        const HttpReply mail = backend.get("/_dev/mail.json");
        EXPECT_EQ(mail.status, 200);
        const std::string link = mail.json["mails"][0]["link"];
        EXPECT_EQ(link.rfind(backend.origin(), 0), 0u) << link;
        return link.substr(backend.origin().size());
    }
    /** The auth code of a redirect to the dashboard. */
    static std::string codeOf(const HttpReply& redirect) {
        const std::string location = redirect.header("Location");
        EXPECT_EQ(location.rfind(kDashboard + "?code=", 0), 0u) << location;
        return location.substr(location.find("code=") + 5);
    }
};

TEST_F(EmailLinkTest, SignUpWaitsForTheLinkThenThePkceCodeGivesASession) {
    const HttpReply signedUp = signUp("link@example.test", true);
    ASSERT_EQ(signedUp.status, 200) << signedUp.body;
    EXPECT_FALSE(signedUp.json.contains("access_token")) << "the bare user, no session";
    EXPECT_EQ(signedUp.json["email"], "link@example.test");
    EXPECT_TRUE(signedUp.json.contains("confirmation_sent_at"));
    EXPECT_FALSE(signedUp.json.contains("email_confirmed_at"));

    const HttpReply early = signIn("link@example.test");
    EXPECT_EQ(early.status, 400);
    EXPECT_EQ(early.json, Json({{"code", "email_not_confirmed"}, {"message", "Email not confirmed"}}));

    const HttpReply mails = backend.get("/_dev/mail.json");
    EXPECT_EQ(mails.json["mails"][0]["to"], "link@example.test");
    const std::string link = newestLink();
    EXPECT_THAT(
        link, ::testing::MatchesRegex(
                  "/auth/v1/"
                  "verify\\?token=[A-Za-z0-9_-]+&type=signup&redirect_to=https%3A%2F%2Fcorvantaapi\\.com%2Fdashboard"));

    const HttpReply followed = backend.get(link);
    ASSERT_EQ(followed.status, 303);
    const std::string code = codeOf(followed);

    const HttpReply wrong = exchange(code, std::string(112, 'b'));
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(wrong.json["code"], "bad_code_verifier");
    const HttpReply session = exchange(code, kVerifier);
    ASSERT_EQ(session.status, 200) << session.body;
    EXPECT_TRUE(session.json.contains("refresh_token"));
    EXPECT_TRUE(session.json["user"].contains("email_confirmed_at"));
    EXPECT_EQ(backend.apiGet("/credits", session.json["access_token"]).status, 200);

    const HttpReply again = exchange(code, kVerifier);
    EXPECT_EQ(again.status, 404);
    EXPECT_EQ(again.json["code"], "flow_state_not_found");
    EXPECT_EQ(signIn("link@example.test").status, 200);
    const HttpReply reused = backend.get(link);
    EXPECT_EQ(reused.status, 403);
    EXPECT_EQ(reused.json["error_code"], "otp_expired") << "a browser sends no API version";
}

TEST_F(EmailLinkTest, AnAuthCodeLastsFiveMinutes) {
    signUp("slow@example.test", true);
    const std::string code = codeOf(backend.get(newestLink()));
    manualClock.advance(std::chrono::seconds(301));
    const HttpReply late = exchange(code, kVerifier);
    EXPECT_EQ(late.status, 422);
    EXPECT_EQ(late.json["code"], "flow_state_expired");
}

TEST_F(EmailLinkTest, TheLinkLeadsToTheAddressGivenAtSignUpWhateverItSays) {
    signUp("redirect@example.test", true);
    std::string link = newestLink();
    link = link.substr(0, link.find("&redirect_to=")) + "&redirect_to=https%3A%2F%2Fevil.example%2F";
    EXPECT_THAT(codeOf(backend.get(link)), ::testing::MatchesRegex("[0-9a-f-]{36}"));
}

TEST_F(EmailLinkTest, WithoutAChallengeTheSessionTravelsInTheFragment) {
    signUp("implicit@example.test", false);
    const HttpReply followed = backend.get(newestLink());
    ASSERT_EQ(followed.status, 303);
    EXPECT_THAT(followed.header("Location"),
                ::testing::MatchesRegex("https://corvantaapi\\.com/dashboard#access_token=[^&]+&expires_at=[0-9]+"
                                        "&expires_in=3600&refresh_token=[^&]+&token_type=bearer&type=signup"));
}

} // namespace
