// The check-digit rules of the Canadian BN, the Australian ABN and ACN.

#include "backend/services/businessnumber/checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace backend::bn;

namespace {

struct Case {
    std::string digits;
    bool valid;
};

} // namespace

TEST(BusinessNumberChecks, LuhnOverTheBusinessNumberRoot) {
    // 123456789: doubling every second digit from the right gives a sum of 47, so the check fails.
    const std::vector<Case> cases{{"123456789", false}, {"123456782", true}, {"712345677", true},
                                  {"712345678", false}, {"000000000", true}, {"79927398713", true},
                                  {"12345678a", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(luhnValid(c.digits), c.valid) << c.digits;
}

TEST(BusinessNumberChecks, AbnModulus89) {
    const std::vector<Case> cases{{"51824753556", true},   {"51824753557", false}, {"53004085616", true},
                                  {"00000000000", false},  {"10000000000", true},  {"5182475355", false},
                                  {"518247535566", false}, {"5182475355x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(abnValid(c.digits), c.valid) << c.digits;
}

TEST(BusinessNumberChecks, AcnComplementOfWeightedSum) {
    // 004085616: 0·8 + 0·7 + 4·6 + 0·5 + 8·4 + 5·3 + 6·2 + 1·1 = 84; 10 − 4 = 6.
    const std::vector<Case> cases{{"004085616", true}, {"004085617", false}, {"000000019", true},
                                  {"000000000", true}, {"010499966", true},  {"00408561", false}};
    for (const Case& c : cases)
        EXPECT_EQ(acnValid(c.digits), c.valid) << c.digits;
}
