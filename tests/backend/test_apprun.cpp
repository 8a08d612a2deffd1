#include "backendfixture.h"
#include "stubservices.h"

#include <gmock/gmock.h>

using namespace backendtest;
using core::Json;

namespace {

class AppRunTest : public ::testing::Test {
protected:
    TestBackend backend{stubOptions()};
    TestAccount account = backend.signUp();

    HttpReply run(const std::string& route, const Json& params = Json::object(), const Json& body = nullptr) const {
        return backend.runService(account.accessToken, route, params, body);
    }
    Json credits() const { return backend.apiGet("/credits", account.accessToken).json; }
};

TEST_F(AppRunTest, AnAnsweredRunCarriesTheAnswerTheSourceAndTheUsage) {
    const HttpReply reply = run("tax-categories", {{"unused", "  x  "}, {"blank", "   "}, {"count", 3}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json,
              Json({{"categories", {"general"}},
                    {"received", {{"unused", "x"}, {"count", "3"}}},
                    {"source", "Local development backend"},
                    {"usage", {{"balance", 999}, {"used", 1}, {"total_purchased", 0}, {"unlimited", false}}}}));
    EXPECT_EQ(run("shipping-check", {{"postal_code", "V6B 1A1"}}).json["source"], "Stub source");
    EXPECT_EQ(credits(), Json({{"balance", 998}, {"unlimited", false}, {"total_consumed", 2}, {"total_purchased", 0}}));
}

TEST_F(AppRunTest, TheBodyFieldReachesTheServiceTrimmedAndOnlyFromTheBody) {
    const HttpReply reply =
        run("validate-address", Json::object(), {{"address", " 100 Example St \n"}, {"other", "dropped"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["params"], Json::object());
    EXPECT_EQ(reply.json["body"], Json({{"address", "100 Example St"}}));
    const HttpReply empty = run("validate-address", Json::object(), {{"address", "  "}});
    EXPECT_EQ(empty.status, 400);
    EXPECT_EQ(empty.json["error"], "Missing required field: address");
}

TEST_F(AppRunTest, RefusedRunsNameTheirReasonAndCostNothing) {
    struct Case {
        const char* what;
        HttpReply reply;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {"unknown route", run("no-such-service"), 404, "Unknown route \"no-such-service\"."},
        {"not implemented", run("au-postal-code", {{"postcode", "2000"}}), 501,
         "The service \"au-postal-code\" is not available on the local backend yet."},
        {"required", run("calculate-tax", {{"amount", "100"}}), 400, "Missing required field: province"},
        {"two required", run("calculate-tax", {{"province", " "}}), 400, "Missing required fields: province, amount"},
        {"any of", run("payroll", {{"province", "ON"}}), 400, "Fill in at least one of: salary, gross_per_period"},
        {"not both", run("payroll", {{"province", "ON"}, {"salary", "1"}, {"gross_per_period", "2"}}), 400,
         "Send salary or gross_per_period, not both"},
        {"date or range", run("business-days", {{"province", "ON"}, {"from", "2026-01-05"}}), 400,
         "Send date, or both from and to"},
        {"list value", run("tax-categories", {{"x", Json::array()}}), 400, "The value of \"x\" must be a text."},
        {"service refusal", run("holidays"), 422, "Province not served"},
        {"service failure", run("postal-code", {{"code", "V6B"}}), 500, "The service failed on the local backend."},
        {"no route", backend.apiPost("/app-run", {{"params", Json::object()}}, account.accessToken), 400,
         "Missing \"route\": name the service to run."},
        {"not JSON", backend.postText(std::string(kApiBase) + "/app-run", "[1]", account.accessToken), 400,
         "The request body must be a JSON object."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reply.status, c.status) << c.what << ": " << c.reply.body;
        EXPECT_EQ(c.reply.json.value("error", ""), c.error) << c.what;
        EXPECT_FALSE(c.reply.json.contains("usage")) << c.what;
    }
    EXPECT_EQ(run("holidays").json["valid"], false) << "a refusal's extra members are kept";
    EXPECT_EQ(credits()["balance"], 1000);
}

TEST_F(AppRunTest, WithoutCreditsARunIsRefusedAndTheBalanceNeverGoesBelowZero) {
    ASSERT_TRUE(backend.server().setCredits(account.email, 1));
    EXPECT_EQ(run("tax-categories").json["usage"]["balance"], 0);
    const HttpReply refused = run("tax-categories");
    EXPECT_EQ(refused.status, 402);
    EXPECT_EQ(refused.json["error"], "No credits left. Add credits to your account to keep running services.");
    EXPECT_EQ(credits(), Json({{"balance", 0}, {"unlimited", false}, {"total_consumed", 1}, {"total_purchased", 0}}));

    ASSERT_TRUE(backend.server().setCredits(account.email, 0, true));
    const HttpReply unlimited = run("tax-categories");
    ASSERT_EQ(unlimited.status, 200);
    EXPECT_EQ(unlimited.json["usage"],
              Json({{"balance", 0}, {"used", 2}, {"total_purchased", 0}, {"unlimited", true}}));
}

TEST_F(AppRunTest, EveryServiceEndpointWantsAValidAccessToken) {
    const std::pair<bool, const char*> endpoints[] = {
        {false, "/credits"},
        {true, "/app-run"},
        {true, "/app-batch"},
        {false, "/app-history"},
        {true, "/request-confirmation"},
        {false, "/confirmation-status"},
        {true, "/signup-signal"},
    };
    for (const auto& [post, endpoint] : endpoints) {
        for (const std::string& token : {std::string(), std::string("garbage"), backend.anonKey()}) {
            const HttpReply reply = post ? backend.apiPost(endpoint, {{"route", "tax-categories"}}, token)
                                         : backend.apiGet(endpoint, token);
            EXPECT_EQ(reply.status, 401) << endpoint << " with '" << token << "'";
            EXPECT_TRUE(reply.json["error"].is_string()) << endpoint;
        }
    }
    EXPECT_EQ(backend.server().runCount(account.email), 0);
}

} // namespace
