// The business-number routes over real HTTP: checks, register look-ups and refusals.

#include "backendfixture.h"

#include <string>
#include <vector>

using backendtest::BackendFixture;
using backendtest::HttpReply;

class BusinessNumberRoutes : public BackendFixture {};

TEST_F(BusinessNumberRoutes, CanadianBusinessNumberCheck) {
    HttpReply reply = runService("business-number", {{"bn", "123456789"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["valid_format"], true);
    EXPECT_EQ(reply.json["check_digit_valid"], false);
    EXPECT_EQ(reply.json["bn"], "123456789");
    EXPECT_EQ(reply.json["registry_match"], false);
    EXPECT_FALSE(reply.json.contains("corporation"));

    reply = runService("business-number", {{"bn", "712 345 677"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["bn"], "712345677");
    EXPECT_EQ(reply.json["check_digit_valid"], true);
    EXPECT_EQ(reply.json["registry_match"], true);
    EXPECT_EQ(reply.json["corporation"]["name"], "Example Corp.");
    EXPECT_EQ(reply.json["corporation"]["corporation_number"], "1023457");
    EXPECT_EQ(reply.json["corporation"]["business_names"], core::Json::array({"Example Store"}));

    reply = runService("business-number", {{"bn", "123456782"}}); // passes the check, not registered
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["check_digit_valid"], true);
    EXPECT_EQ(reply.json["registry_match"], false);
}

TEST_F(BusinessNumberRoutes, CanadianProgramAccount) {
    HttpReply reply = runService("business-number", {{"bn", "712345677rt0001"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["bn"], "712345677");
    EXPECT_EQ(reply.json["program_account"], "712345677 RT 0001");
    EXPECT_EQ(reply.json["program"], "RT");
    EXPECT_EQ(reply.json["program_name"], "GST/HST");
    EXPECT_EQ(reply.json["reference_number"], "0001");
    EXPECT_EQ(reply.json["registry_match"], true);

    reply = runService("business-number", {{"bn", "123456789 XY 0002"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["program"], "XY");
    EXPECT_FALSE(reply.json.contains("program_name"));
}

TEST_F(BusinessNumberRoutes, CanadianLookupsByNumberAndName) {
    HttpReply reply = runService("business-number", {{"name", "example corp"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_FALSE(reply.json.contains("valid_format"));
    EXPECT_EQ(reply.json["match_count"], 3);
    std::vector<std::string> names;
    for (const auto& match : reply.json["matches"])
        names.push_back(match["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Example Corporation of Canada Ltd.", "Example Corp.",
                                               "Example Corp Holdings Inc."}));
    EXPECT_EQ(reply.json["matches"][1], core::Json::parse(R"({"name":"Example Corp.","corporation_number":"1023457",
                                                               "bn":"712345677","status":"active"})"));

    reply = runService("business-number", {{"name", "FEUILLE D'ÉRABLE"}}); // business names count too
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["matches"][0]["name"], "Maple Leaf Sample Trading Inc.");

    reply = runService("business-number", {{"corporation_number", "102345-7"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["corporation_number_match"], true);
    EXPECT_EQ(reply.json["corporation"]["bn"], "712345677");

    // Two numbers of two corporations: both are shown.
    reply = runService("business-number", {{"bn", "712345677"}, {"corporation_number", "1298471"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["corporation"]["name"], "Example Corp.");
    EXPECT_EQ(reply.json["corporation_by_number"]["status"], "dissolved");

    // A check was asked for, so an unmatched name does not turn the answer into a miss.
    reply = runService("business-number", {{"bn", "123456789"}, {"name", "no such company"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["match_count"], 0);
}

TEST_F(BusinessNumberRoutes, CanadianRefusals) {
    for (const std::string bn :
         {"12345678", "1234567890", "12345678X", "123456789RT001", "123456789R10001", "123-456-789"}) {
        const HttpReply reply = runService("business-number", {{"bn", bn}});
        EXPECT_EQ(reply.status, 400) << bn;
        EXPECT_EQ(reply.json["valid_format"], false) << bn;
    }
    for (const std::string number : {"123456", "12345678", "12345-67", "abcdefg"}) {
        const HttpReply reply = runService("business-number", {{"corporation_number", number}});
        EXPECT_EQ(reply.status, 400) << number;
    }
    EXPECT_EQ(runService("business-number", {{"name", "x"}}).status, 400);

    HttpReply reply = runService("business-number", {{"name", "Zzyzx Holdings"}});
    EXPECT_EQ(reply.status, 404) << reply.body;
    EXPECT_EQ(reply.json["matches"], core::Json::array());
    EXPECT_EQ(reply.json["registry_match"], false);

    reply = runService("business-number", {{"corporation_number", "9999999"}});
    EXPECT_EQ(reply.status, 404) << reply.body;
    EXPECT_FALSE(reply.json.contains("matches"));
}

TEST_F(BusinessNumberRoutes, AustralianAbnAndAcn) {
    HttpReply reply = runService("au-business-number", {{"abn", "51824753556"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["valid_format"], true);
    EXPECT_EQ(reply.json["valid"], true);
    EXPECT_EQ(reply.json["abn"], "51 824 753 556");
    EXPECT_EQ(reply.json["kind"], "abn");
    EXPECT_EQ(reply.json["found"], true);
    EXPECT_EQ(reply.json["entity_name"], "AUSTRALIAN TAXATION OFFICE");
    EXPECT_EQ(reply.json["status"], "active");
    EXPECT_EQ(reply.json["gst_registered"], true);
    EXPECT_EQ(reply.json["state"], "ACT");

    reply = runService("au-business-number", {{"abn", "51 824 753 557"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["valid"], false);
    EXPECT_EQ(reply.json["found"], false);
    EXPECT_FALSE(reply.json.contains("entity_name"));

    reply = runService("au-business-number", {{"abn", "62 648 720 156"}}); // cancelled, never GST registered
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["status"], "cancelled");
    EXPECT_EQ(reply.json["gst_registered"], false);
    EXPECT_FALSE(reply.json.contains("gst_registered_from"));
    EXPECT_EQ(reply.json["acn"], "648 720 156");

    reply = runService("au-business-number", {{"abn", "612 345 678"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["kind"], "acn");
    EXPECT_EQ(reply.json["acn"], "612 345 678");
    EXPECT_EQ(reply.json["valid"], true);
    EXPECT_EQ(reply.json["abn"], "10 612 345 678");
    EXPECT_EQ(reply.json["entity_name"], "EXAMPLE HOLDINGS PTY LTD");

    reply = runService("au-business-number", {{"abn", "004085616"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["valid"], true);
    EXPECT_EQ(reply.json["found"], false);
}

TEST_F(BusinessNumberRoutes, AustralianRefusals) {
    for (const std::string abn :
         {"5182475355", "518247535566", "51-824-753-556", "ABN51824753556", "12345678", "5182475355O"}) {
        const HttpReply reply = runService("au-business-number", {{"abn", abn}});
        EXPECT_EQ(reply.status, 400) << abn;
        EXPECT_EQ(reply.json["valid_format"], false) << abn;
        EXPECT_EQ(reply.json["valid"], false) << abn;
    }
}

TEST_F(BusinessNumberRoutes, UnitedStatesEinPrefix) {
    HttpReply reply = runService("us-business-number", {{"ein", "12-3456789"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["valid_format"], true);
    EXPECT_EQ(reply.json["valid_prefix"], true);
    EXPECT_EQ(reply.json["ein"], "12-3456789");
    EXPECT_EQ(reply.json["prefix"], "12");
    EXPECT_EQ(reply.json["campus"], "Andover");
    EXPECT_TRUE(reply.json["note"].get<std::string>().starts_with("There is no public EIN register"));

    const std::vector<std::pair<std::string, std::string>> campuses{{"013456789", "Brookhaven"},
                                                                    {"31-0000001", "Small Business Administration"},
                                                                    {"46-1234567", "Philadelphia or Internet"},
                                                                    {"20-1234567", "Internet"},
                                                                    {"99-1234567", "Philadelphia"},
                                                                    {"94-1234567", "Memphis"}};
    for (const auto& [ein, campus] : campuses) {
        reply = runService("us-business-number", {{"ein", ein}});
        ASSERT_EQ(reply.status, 200) << ein;
        EXPECT_EQ(reply.json["campus"], campus) << ein;
    }
    for (const std::string ein : {"00-1234567", "07-1234567", "17-1234567", "49-1234567", "89-1234567", "97-1234567"}) {
        reply = runService("us-business-number", {{"ein", ein}});
        ASSERT_EQ(reply.status, 200) << ein;
        EXPECT_EQ(reply.json["valid_prefix"], false) << ein;
        EXPECT_FALSE(reply.json.contains("campus")) << ein;
    }
}

TEST_F(BusinessNumberRoutes, UnitedStatesRefusals) {
    for (const std::string ein :
         {"12-345678", "1-23456789", "12 3456789", "123-456789", "1234567890", "12-34567a9", "12--456789"}) {
        const HttpReply reply = runService("us-business-number", {{"ein", ein}});
        EXPECT_EQ(reply.status, 400) << ein;
        EXPECT_EQ(reply.json["valid_format"], false) << ein;
    }
}
