// Address parsing, postal-code rules and the two address routes over real HTTP.

#include "backend/services/address/parse.h"
#include "backend/services/address/postalcode.h"
#include "backendfixture.h"

using namespace backend::address;
using backendtest::BackendFixture;
using backendtest::HttpReply;

TEST(PostalCodes, ShapeLettersAndProvince) {
    EXPECT_EQ(parsePostalCode("v6b1a1", false)->text(), "V6B 1A1");
    EXPECT_EQ(parsePostalCode("V6B 1A1", false)->text(), "V6B 1A1");
    EXPECT_EQ(parsePostalCode("K1A", true)->text(), "K1A");
    for (const char* bad : {"K1A", "V6B  1A1", "V6 B1A1", "123 456", "V6B 1A", "V6B-1A1"})
        EXPECT_FALSE(parsePostalCode(bad, false)) << bad;

    EXPECT_FALSE(postalCodeProblem(*parsePostalCode("V6B 1A1", false)));
    for (const char* never : {"D1A 1A1", "K1O 1A1", "K1A 1U1", "W1A 1A1", "Z1A 1A1"})
        EXPECT_TRUE(postalCodeProblem(*parsePostalCode(never, false))) << never;
    EXPECT_FALSE(postalCodeProblem(*parsePostalCode("A1W 1Z1", false))); // W and Z are fine after the first place

    EXPECT_EQ(provincesOfFsa("H2X"), (std::vector<std::string_view>{"QC"}));
    EXPECT_EQ(provincesOfFsa("X0A"), (std::vector<std::string_view>{"NU"}));
    EXPECT_EQ(provincesOfFsa("X1A"), (std::vector<std::string_view>{"NT"}));
    EXPECT_EQ(provincesOfFsa("P3A"), (std::vector<std::string_view>{"ON"}));
}

TEST(AddressParsing, OneLineAddresses) {
    ParsedAddress a = parseAddress("100 Example St, Vancouver, BC V6B 1A1");
    EXPECT_EQ(a.streetNumber, "100");
    EXPECT_EQ(a.street, "Example St");
    EXPECT_EQ(a.city, "Vancouver");
    EXPECT_EQ(a.province, "BC");
    EXPECT_EQ(a.postalCode, "V6B 1A1");

    a = parseAddress("Unit 5, 100 Main Street, Saint John, New Brunswick E2L4L1");
    EXPECT_EQ(a.unit, "5");
    EXPECT_EQ(a.street, "Main Street");
    EXPECT_EQ(a.city, "Saint John");
    EXPECT_EQ(a.province, "NB");
    EXPECT_EQ(canadaPostStreet(a), "5-100 MAIN ST");

    a = parseAddress("12-340 rue Sainte-Catherine\nMontréal QC, H2X 1L4");
    EXPECT_EQ(a.unit, "12");
    EXPECT_EQ(a.streetNumber, "340");
    EXPECT_EQ(a.city, "Montréal");
    EXPECT_EQ(a.province, "QC");

    a = parseAddress("55 Water St, Charlottetown, Prince Edward Island C1A 1A1");
    EXPECT_EQ(a.province, "PE");
    EXPECT_EQ(a.city, "Charlottetown");
}

TEST(Remoteness, TerritoriesListedFsasAndRuralAreas) {
    EXPECT_EQ(remotenessOf("X0A").surchargeRisk, "high");
    EXPECT_TRUE(remotenessOf("Y1A").remote);
    EXPECT_EQ(remotenessOf("V0T").region, "Haida Gwaii, British Columbia");
    EXPECT_FALSE(remotenessOf("K0A").remote);
    EXPECT_EQ(remotenessOf("K0A").surchargeRisk, "medium");
    EXPECT_EQ(remotenessOf("M5V").surchargeRisk, "low");
}

class AddressRoutes : public BackendFixture {};

TEST_F(AddressRoutes, ValidateAddress) {
    HttpReply reply = runService("validate-address", {}, {{"address", "100 Example St, Vancouver, bc v6b1a1"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["valid"], true);
    EXPECT_FALSE(reply.json.contains("reason"));
    EXPECT_EQ(reply.json["normalized"], (core::Json{{"street_number", "100"},
                                                    {"street", "Example St"},
                                                    {"city", "Vancouver"},
                                                    {"province", "BC"},
                                                    {"postal_code", "V6B 1A1"}}));
    EXPECT_EQ(reply.json["formatted"], "100 EXAMPLE ST, VANCOUVER BC  V6B 1A1");

    struct Case {
        const char* address;
        const char* reasonHas;
    };
    const Case invalid[] = {
        {"100 Example St, Toronto, ON V6B 1A1", "belongs to British Columbia, not Ontario"},
        {"100 Example St, Vancouver, BC D6B 1A1", "letter D"},
        {"100 Example St, Vancouver, BC", "No postal code"},
        {"100 Example St, Vancouver V6B 1A1", "No province"},
        {"Example St, Vancouver, BC V6B 1A1", "No street number"},
        {"5 Franklin Ave, Yellowknife, NU X1A 2N5", "Northwest Territories, not Nunavut"},
    };
    for (const Case& c : invalid) {
        reply = runService("validate-address", {}, {{"address", c.address}});
        ASSERT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.json["valid"], false) << c.address;
        EXPECT_NE(reply.json.value("reason", "").find(c.reasonHas), std::string::npos) << reply.body;
    }
}

TEST_F(AddressRoutes, ShippingCheck) {
    HttpReply reply = runService("shipping-check", {{"postal_code", "V6B 1A1"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["deliverable"], true);
    EXPECT_EQ(reply.json["remote"], false);
    EXPECT_EQ(reply.json["surcharge_risk"], "low");
    EXPECT_EQ(reply.json["province"], "BC");
    EXPECT_EQ(reply.json["fsa"], "V6B");

    reply = runService("shipping-check", {{"postal_code", "x0a 0h0"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["remote"], true);
    EXPECT_EQ(reply.json["surcharge_risk"], "high");
    EXPECT_EQ(reply.json["province"], "NU");

    reply = runService("shipping-check", {{"postal_code", "K0A"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["surcharge_risk"], "medium");

    reply = runService("shipping-check", {{"postal_code", "D1A 1A1"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["deliverable"], false);

    EXPECT_EQ(runService("shipping-check", {{"postal_code", "12345"}}).status, 400);
}
