// Check digits of the employees' tax ids and of US routing numbers, against published examples.

#include "backend/book/bankdetails.h"
#include "backend/book/taxids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace backend::book;

namespace {

struct Case {
    std::string digits;
    bool valid;
};

} // namespace

TEST(CheckDigits, SocialInsuranceNumberByLuhn) {
    // 046 454 286 is the CRA's sample: from the right 6 + (8·2 → 7) + 2 + (4·2) + 5 + (4·2) + 6 + (4·2) + 0 = 50.
    const std::vector<Case> cases{{"046454286", true},  {"130692544", true}, {"046454287", false},
                                  {"130692545", false}, {"04645428", false}, {"0464542860", false},
                                  {"04645428a", false}};
    for (const Case& c : cases)
        EXPECT_EQ(sinValid(c.digits), c.valid) << c.digits;
}

TEST(CheckDigits, TaxFileNumberByAtoWeights) {
    // 123 456 782: 1·1 + 2·4 + 3·3 + 4·7 + 5·5 + 6·8 + 7·6 + 8·9 + 2·10 = 253 = 23·11.
    // 876 543 210: 8 + 28 + 18 + 35 + 20 + 24 + 12 + 9 + 0 = 154 = 14·11.
    // 371 186 29 (eight digits, weights 10 7 8 4 6 3 5 1): 30 + 49 + 8 + 4 + 48 + 18 + 10 + 9 = 176 = 16·11.
    const std::vector<Case> cases{{"123456782", true},  {"876543210", true}, {"37118629", true}, {"123456789", false},
                                  {"876543211", false}, {"37118628", false}, {"1234567", false}, {"1234567820", false}};
    for (const Case& c : cases)
        EXPECT_EQ(tfnValid(c.digits), c.valid) << c.digits;
}

TEST(CheckDigits, SocialSecurityNumberRanges) {
    const std::vector<Case> cases{
        {"123456789", true},  {"078051120", true},  {"899990001", true},  {"000123456", false}, {"666123456", false},
        {"900123456", false}, {"999999999", false}, {"123004567", false}, {"123450000", false}, {"12345678", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ssnValid(c.digits), c.valid) << c.digits;
}

TEST(CheckDigits, RoutingNumberByAbaWeights) {
    // 021000021: 3·(0+0+0) + 7·(2+0+2) + (1+0+1) = 30; 121000358: 3·4 + 7·7 + 9 = 70.
    const std::vector<Case> cases{{"021000021", true}, {"011000015", true},   {"121000358", true},
                                  {"026009593", true}, {"021000022", false},  {"121000359", false},
                                  {"02100002", false}, {"0210000210", false}, {"02100002x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(routingNumberValid(c.digits), c.valid) << c.digits;
}
