// The postal-code routes over real HTTP: look-ups, normalisation and refusals.

#include "backendfixture.h"

#include <algorithm>
#include <string>
#include <vector>

using backendtest::BackendFixture;
using backendtest::HttpReply;

class PostalRoutes : public BackendFixture {};

TEST_F(PostalRoutes, CanadianAreaAndFullCode) {
    HttpReply reply = runService("postal-code", {{"code", "V6B"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["valid_format"], true);
    EXPECT_EQ(reply.json["valid"], true);
    EXPECT_FALSE(reply.json.contains("postal_code"));
    EXPECT_EQ(reply.json["fsa"], "V6B");
    EXPECT_EQ(reply.json["community"], "Vancouver");
    EXPECT_EQ(reply.json["province"], "BC");
    EXPECT_EQ(reply.json["province_name"], "British Columbia");
    EXPECT_EQ(reply.json["time_zone"], "America/Vancouver");
    EXPECT_EQ(reply.json["urban"], true);
    EXPECT_TRUE(reply.json["latitude"].is_number());
    EXPECT_TRUE(reply.json["community_population"].is_number_integer());
    EXPECT_EQ(reply.json["source"], "Local development backend");
    EXPECT_EQ(reply.json.begin().key(), "valid_format");

    for (const std::string code : {"v6b1a1", "V6B 1A1", "v6B 1a1"}) {
        reply = runService("postal-code", {{"code", code}});
        ASSERT_EQ(reply.status, 200) << code << ": " << reply.body;
        EXPECT_EQ(reply.json["postal_code"], "V6B 1A1") << code;
        EXPECT_EQ(reply.json["fsa"], "V6B");
        EXPECT_TRUE(reply.json["note"].get<std::string>().find("1A1") != std::string::npos);
    }
}

TEST_F(PostalRoutes, CanadianRuralAndRegionalTimeZones) {
    HttpReply reply = runService("postal-code", {{"code", "X0A 0H0"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["province"], "NU");
    EXPECT_EQ(reply.json["urban"], false);
    EXPECT_EQ(reply.json["time_zone"], "America/Iqaluit");

    reply = runService("postal-code", {{"code", "P9N"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["province"], "ON");
    EXPECT_EQ(reply.json["time_zone"], "America/Winnipeg"); // Kenora keeps Central time

    reply = runService("postal-code", {{"code", "C0A"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_FALSE(reply.json.contains("community_population")); // not held: left out, not zero
    EXPECT_FALSE(reply.json.contains("data_as_of"));
}

TEST_F(PostalRoutes, CanadianRefusals) {
    // D, F, I, O, Q and U are never used; W and Z never start a code.
    for (const std::string code :
         {"V6", "V6B1A", "V6B 1A1 2", "123", "VVB", "D1A", "W1A", "Z1A", "V6B-1A1", "V6B  1A1", "A1A 1O1", "V6U"}) {
        const HttpReply reply = runService("postal-code", {{"code", code}});
        EXPECT_EQ(reply.status, 400) << code;
        EXPECT_EQ(reply.json["valid_format"], false) << code;
        EXPECT_EQ(reply.json["valid"], false) << code;
        EXPECT_TRUE(reply.json["error"].get<std::string>().starts_with("code ")) << code;
    }
    const HttpReply reply = runService("postal-code", {{"code", "K0K 1A0"}});
    EXPECT_EQ(reply.status, 404) << reply.body;
    EXPECT_EQ(reply.json["valid_format"], true);
    EXPECT_EQ(reply.json["valid"], false);
}

TEST_F(PostalRoutes, AustralianPostcodeAndSuburb) {
    HttpReply reply = runService("au-postal-code", {{"postcode", "2000"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["valid_format"], true);
    EXPECT_EQ(reply.json["postcode"], "2000");
    EXPECT_EQ(reply.json["state"], "NSW");
    EXPECT_EQ(reply.json["state_name"], "New South Wales");
    EXPECT_EQ(reply.json["time_zone"], "Australia/Sydney");
    const auto& suburbs = reply.json["suburbs"];
    EXPECT_NE(std::find(suburbs.begin(), suburbs.end(), "Sydney"), suburbs.end());
    EXPECT_NE(std::find(suburbs.begin(), suburbs.end(), "The Rocks"), suburbs.end());

    reply = runService("au-postal-code", {{"suburb", "sydney"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_FALSE(reply.json.contains("valid_format"));
    EXPECT_EQ(reply.json["valid"], true);
    EXPECT_EQ(reply.json["suburb"], "Sydney");
    EXPECT_EQ(reply.json["matches"], core::Json::parse(R"([{"suburb":"Sydney","postcode":"2000","state":"NSW"}])"));

    reply = runService("au-postal-code", {{"suburb", "st  kilda"}}); // spacing and case aside
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["matches"][0]["postcode"], "3182");

    reply = runService("au-postal-code", {{"suburb", "Brighton"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["match_count"], 4);
    std::vector<std::string> states;
    for (const auto& match : reply.json["matches"])
        states.push_back(match["state"]);
    EXPECT_EQ(states, (std::vector<std::string>{"VIC", "QLD", "SA", "TAS"}));

    reply = runService("au-postal-code", {{"postcode", "2898"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["time_zone"], "Australia/Lord_Howe");
}

TEST_F(PostalRoutes, AustralianPostcodeWithSuburbChecksTheSuburb) {
    HttpReply reply = runService("au-postal-code", {{"postcode", "2000"}, {"suburb", "the rocks"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["suburb"], "The Rocks");
    EXPECT_EQ(reply.json["suburb_in_postcode"], true);

    reply = runService("au-postal-code", {{"postcode", "2000"}, {"suburb", "Bondi"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["suburb"], "Bondi");
    EXPECT_EQ(reply.json["suburb_in_postcode"], false);
}

TEST_F(PostalRoutes, AustralianRefusals) {
    for (const std::string postcode : {"200", "20000", "2OOO", "20 0"}) {
        const HttpReply reply = runService("au-postal-code", {{"postcode", postcode}});
        EXPECT_EQ(reply.status, 400) << postcode;
        EXPECT_EQ(reply.json["valid_format"], false) << postcode;
    }
    for (const std::string suburb : {"2000", "Syd#ney", "."}) {
        const HttpReply reply = runService("au-postal-code", {{"suburb", suburb}});
        EXPECT_EQ(reply.status, 400) << suburb;
        EXPECT_EQ(reply.json["valid"], false) << suburb;
    }

    HttpReply reply = runService("au-postal-code", {{"postcode", "2999"}});
    EXPECT_EQ(reply.status, 404) << reply.body;
    EXPECT_EQ(reply.json["valid_format"], true);
    EXPECT_EQ(reply.json["valid"], false);
    EXPECT_EQ(reply.json["state"], "NSW"); // the allocation block still names the state

    reply = runService("au-postal-code", {{"postcode", "0100"}});
    EXPECT_EQ(reply.status, 404);
    EXPECT_FALSE(reply.json.contains("state"));

    reply = runService("au-postal-code", {{"suburb", "Atlantis"}});
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.json["valid"], false);
    EXPECT_EQ(reply.json["matches"], core::Json::array());
}

TEST_F(PostalRoutes, UnitedStatesZip) {
    HttpReply reply = runService("us-postal-code", {{"zip", "90210"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    const std::vector<std::string> keys{"valid_format", "valid", "zip", "place", "state", "state_name", "county"};
    std::vector<std::string> leading;
    for (auto it = reply.json.begin(); leading.size() < keys.size(); ++it)
        leading.push_back(it.key());
    EXPECT_EQ(leading, keys);
    EXPECT_EQ(reply.json["place"], "Beverly Hills");
    EXPECT_EQ(reply.json["state_name"], "California");
    EXPECT_EQ(reply.json["county"], "Los Angeles County");
    EXPECT_EQ(reply.json["time_zone"], "America/Los_Angeles");
    EXPECT_FALSE(reply.json.contains("plus4"));

    reply = runService("us-postal-code", {{"zip", "90210-1234"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["zip"], "90210");
    EXPECT_EQ(reply.json["plus4"], "1234");

    reply = runService("us-postal-code", {{"zip", "86515"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["time_zone"], "America/Denver"); // the Navajo Nation keeps daylight time
    EXPECT_FALSE(reply.json.contains("place_population"));
}

TEST_F(PostalRoutes, UnitedStatesRefusals) {
    for (const std::string zip :
         {"9021", "902100", "902101234", "90210-123", "90210 1234", "9O210", "90210-12345", "-1234"}) {
        const HttpReply reply = runService("us-postal-code", {{"zip", zip}});
        EXPECT_EQ(reply.status, 400) << zip;
        EXPECT_EQ(reply.json["valid_format"], false) << zip;
    }
    const HttpReply reply = runService("us-postal-code", {{"zip", "00501"}});
    EXPECT_EQ(reply.status, 404) << reply.body;
    EXPECT_EQ(reply.json["valid_format"], true);
    EXPECT_EQ(reply.json["valid"], false);
}
