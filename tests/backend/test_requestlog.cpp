#include "backendfixture.h"
#include "stubservices.h"

#include <gmock/gmock.h>

#include <mutex>

using namespace backendtest;
using core::Json;

namespace {

TEST(RequestLogTest, OneLinePerRequestWithoutBodiesTokensOrPasswords) {
    std::mutex mutex;
    std::vector<std::string> lines;
    auto options = stubOptions();
    options.logSink = [&](std::string_view line) {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    };
    TestBackend backend(options);
    const TestAccount account = backend.signUp("logged@example.test", "very-secret-password");
    const HttpReply signedIn =
        backend.authPost("/token?grant_type=password", {{"email", account.email}, {"password", account.password}});
    backend.authPost("/token?grant_type=refresh_token", {{"refresh_token", account.refreshToken}});
    backend.runService(account.accessToken, "tax-categories", {{"note", "private-input-value"}});
    backend.apiPost("/request-confirmation", Json::object(), account.accessToken);
    const std::string link = backend.get("/_dev/mail.json").json["mails"][0]["link"];
    const std::string linkPath = link.substr(backend.origin().size());
    backend.get(linkPath);
    backend.server().stop(); // every line is written once the server has stopped

    std::lock_guard lock(mutex);
    std::vector<std::string> withoutTimes;
    for (const std::string& line : lines)
        withoutTimes.push_back(line.substr(0, line.rfind(' ', line.size() - 4)));
    // Lines are written after the reply, so two requests in a row may log in either order.
    EXPECT_THAT(withoutTimes, ::testing::UnorderedElementsAre(
                                  "POST /auth/v1/signup 200", "POST /auth/v1/token 200", "POST /auth/v1/token 200",
                                  "POST /functions/v1/canadian-api/app-run 200",
                                  "POST /functions/v1/canadian-api/request-confirmation 200", "GET /_dev/mail.json 200",
                                  "GET /functions/v1/canadian-api/confirm 200"));
    const std::string secrets[] = {account.password,
                                   account.accessToken,
                                   account.refreshToken,
                                   signedIn.json["access_token"],
                                   "private-input-value",
                                   "logged@example.test",
                                   linkPath.substr(linkPath.find("token=") + 6),
                                   "?"};
    for (const std::string& line : lines) {
        EXPECT_THAT(line, ::testing::MatchesRegex("(GET|POST) /[^ ]* [0-9]{3} [0-9]+ ms")) << line;
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

} // namespace
