// What a viewer of a shared book sees of tax ids and bank numbers.

#include "backend/book/masking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace backend::book;
using core::Json;

TEST(Masking, ShowsAtMostTheLastThreeCharactersOfALongerValue) {
    const std::vector<std::pair<std::string, std::string>> cases{{"046454286", "•••286"},
                                                                 {"1234", "•••234"},
                                                                 {"123", "•••"},
                                                                 {"12", "•••"},
                                                                 {"", "•••"},
                                                                 // Characters, not bytes: "é" is two bytes of UTF-8.
                                                                 {"12é45", "•••é45"},
                                                                 {"ééé", "•••"}};
    for (const auto& [value, masked] : cases)
        EXPECT_EQ(maskedNumber(value), masked) << value;
}

TEST(Masking, EmployeeTaxIdAndBankNumbersAreMaskedOnACopy) {
    const Json employee = Json::parse(R"({"id": "e-1", "name": "Ana Ruiz", "tax_id": "123456789",
        "bank": {"routing": "021000021", "account": "000123456789", "type": "savings"}, "email": "ana@example.com"})");
    const Json masked = employeeForViewer(employee);
    EXPECT_EQ(masked, Json::parse(R"({"id": "e-1", "name": "Ana Ruiz", "tax_id": "•••789",
        "bank": {"routing": "•••021", "account": "•••789", "type": "savings"}, "email": "ana@example.com"})"));
    EXPECT_EQ(employee["tax_id"], "123456789");

    const Json canadian =
        employeeForViewer(Json::parse(R"({"bank": {"transit": "12345", "institution": "003", "account": "1234567"}})"));
    EXPECT_EQ(canadian["bank"], Json::parse(R"({"transit": "•••345", "institution": "•••", "account": "•••567"})"));
    EXPECT_EQ(employeeForViewer(Json::parse(R"({"name": "Kim", "bank": {}})")),
              Json::parse(R"({"name": "Kim", "bank": {}})"));
}

TEST(Masking, BusinessBankNumbersAreMaskedAndItsTaxNumbersShown) {
    const Json business = Json::parse(R"({"id": "b-1", "country": "au", "tax_numbers": {"abn": "51824753556",
        "bank_bsb": "062000", "bank_account": "12345678", "bank_code": "CBA", "apca_user_number": "301500"}})");
    EXPECT_EQ(businessForViewer(business)["tax_numbers"],
              Json::parse(R"({"abn": "51824753556", "bank_bsb": "•••000", "bank_account": "•••678",
        "bank_code": "CBA", "apca_user_number": "301500"})"));
    const Json american = Json::parse(R"({"tax_numbers": {"ein": "123456789", "odfi_routing": "021000021"}})");
    EXPECT_EQ(businessForViewer(american)["tax_numbers"]["odfi_routing"], "•••021");
    EXPECT_EQ(businessForViewer(Json::parse(R"({"name": "Maple"})")), Json::parse(R"({"name": "Maple"})"));
}
