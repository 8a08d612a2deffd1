#include "core/regions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace core;

namespace {

std::vector<std::string> codes(std::span<const Region> regions) {
    std::vector<std::string> out;
    for (const Region& region : regions)
        out.emplace_back(region.code);
    return out;
}

} // namespace

TEST(Regions, EachCountryHasItsRegionsOnceInItsOrder) {
    EXPECT_EQ(codes(canadianRegions()),
              (std::vector<std::string>{"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"}));
    EXPECT_EQ(codes(australianRegions()),
              (std::vector<std::string>{"NSW", "VIC", "QLD", "WA", "SA", "TAS", "ACT", "NT"}));
    const auto states = americanRegions();
    ASSERT_EQ(states.size(), 51u);
    EXPECT_EQ(states[7].name, "Delaware");
    EXPECT_EQ(states[8].code, "DC");
    EXPECT_EQ(states[8].name, "District of Columbia");
    // Alphabetical by name apart from the District, which follows Delaware.
    for (std::size_t i = 1; i < states.size(); ++i) {
        if (i != 8 && i != 9) {
            EXPECT_LT(states[i - 1].name, states[i].name) << states[i].name;
        }
    }
    for (const auto regions : {canadianRegions(), australianRegions(), americanRegions()}) {
        const std::vector<std::string> list = codes(regions);
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
    }
}

TEST(Regions, LookUpByExactCode) {
    EXPECT_EQ(regionName(canadianRegions(), "QC"), "Quebec");
    EXPECT_EQ(regionName(australianRegions(), "ACT"), "Australian Capital Territory");
    EXPECT_EQ(regionName(americanRegions(), "WY"), "Wyoming");
    // NT is a region of Canada and of Australia, with different names.
    EXPECT_EQ(regionName(canadianRegions(), "NT"), "Northwest Territories");
    EXPECT_EQ(regionName(australianRegions(), "NT"), "Northern Territory");
    EXPECT_EQ(findRegion(canadianRegions(), "qc"), nullptr);
    EXPECT_EQ(regionName(americanRegions(), "PR"), "");
}
