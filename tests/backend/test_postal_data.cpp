// The compiled-in postal data sets: size, coverage and agreement with the public allocation rules.

#include "backend/services/postal/au_data.h"
#include "backend/services/postal/ca_data.h"
#include "backend/services/postal/us_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace backend::postal;

namespace {

template <typename Record>
std::set<std::string> regionsOf(std::span<const Record> records) {
    std::set<std::string> regions;
    for (const Record& record : records)
        regions.emplace(record.state);
    return regions;
}

} // namespace

TEST(PostalData, CanadianAreasCoverEveryProvinceAndFollowTheFirstLetter) {
    // Canada Post assigns the first letter of an FSA by province; X is shared by the two northern territories.
    const std::map<char, std::set<std::string>> provincesOfLetter{
        {'A', {"NL"}}, {'B', {"NS"}}, {'C', {"PE"}}, {'E', {"NB"}}, {'G', {"QC"}},       {'H', {"QC"}},
        {'J', {"QC"}}, {'K', {"ON"}}, {'L', {"ON"}}, {'M', {"ON"}}, {'N', {"ON"}},       {'P', {"ON"}},
        {'R', {"MB"}}, {'S', {"SK"}}, {'T', {"AB"}}, {'V', {"BC"}}, {'X', {"NT", "NU"}}, {'Y', {"YT"}}};
    const auto areas = caFsas();
    EXPECT_GE(areas.size(), 60u);
    std::set<std::string> provinces;
    for (const CaFsa& area : areas) {
        SCOPED_TRACE(std::string(area.fsa));
        ASSERT_EQ(area.fsa.size(), 3u);
        ASSERT_TRUE(provincesOfLetter.contains(area.fsa[0]));
        EXPECT_TRUE(provincesOfLetter.at(area.fsa[0]).contains(std::string(area.province)));
        EXPECT_FALSE(caProvinceName(area.province).empty());
        EXPECT_FALSE(area.community.empty());
        EXPECT_TRUE(area.timeZone.starts_with("America/"));
        EXPECT_TRUE(area.latitude > 41.6 && area.latitude < 83.2) << area.latitude;
        EXPECT_TRUE(area.longitude > -141.1 && area.longitude < -52.6) << area.longitude;
        EXPECT_GE(area.communityPopulation, 0);
        EXPECT_EQ(findCaFsa(area.fsa), &area);
        provinces.emplace(area.province);
    }
    EXPECT_EQ(provinces.size(), 13u);
    EXPECT_NE(findCaFsa("V6B"), nullptr);
    EXPECT_EQ(findCaFsa("K0K"), nullptr);
}

TEST(PostalData, AustralianPostcodesSitInTheirStatesRanges) {
    const auto postcodes = auPostcodes();
    EXPECT_GE(postcodes.size(), 80u);
    EXPECT_EQ(regionsOf(postcodes).size(), 8u);
    for (const AuPostcode& record : postcodes) {
        SCOPED_TRACE(std::string(record.postcode));
        EXPECT_EQ(auStateOfPostcode(record.postcode), record.state);
        EXPECT_FALSE(auStateName(record.state).empty());
        EXPECT_TRUE(record.timeZone.starts_with("Australia/"));
        EXPECT_TRUE(record.latitude > -44.0 && record.latitude < -10.0) << record.latitude;
        EXPECT_TRUE(record.longitude > 112.0 && record.longitude < 160.0) << record.longitude;
        const std::vector<std::string> suburbs = auSuburbs(record);
        ASSERT_FALSE(suburbs.empty());
        EXPECT_TRUE(std::ranges::is_sorted(suburbs));
        EXPECT_TRUE(std::ranges::none_of(suburbs, [](const std::string& s) { return s.empty(); }));
        EXPECT_EQ(findAuPostcode(record.postcode), &record);
    }
}

TEST(PostalData, AustralianRangesAndSuburbIndex) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0200", "ACT"}, {"0800", "NT"},  {"2000", "NSW"}, {"2600", "ACT"}, {"2618", "ACT"},
        {"2619", "NSW"}, {"2900", "ACT"}, {"2921", "NSW"}, {"3000", "VIC"}, {"8001", "VIC"},
        {"4000", "QLD"}, {"9726", "QLD"}, {"5000", "SA"},  {"6000", "WA"},  {"7000", "TAS"},
        {"0100", ""},    {"0500", ""},    {"200", ""},     {"20a0", ""}};
    for (const auto& [postcode, state] : cases)
        EXPECT_EQ(auStateOfPostcode(postcode), state) << postcode;

    const auto richmond = findAuSuburb("RICHMOND");
    std::vector<std::string> places;
    for (const AuSuburbMatch& match : richmond)
        places.push_back(std::string(match.record->postcode) + " " + match.suburb);
    EXPECT_EQ(places, (std::vector<std::string>{"2753 Richmond", "3121 Richmond", "5033 Richmond", "7025 Richmond"}));
    EXPECT_TRUE(findAuSuburb("Richmon").empty());
}

TEST(PostalData, UnitedStatesZipsSitInTheirStatesPrefixes) {
    // The first three digits of a ZIP code belong to one state's block.
    const std::map<std::string, std::vector<std::pair<int, int>>> blocks{{"AL", {{350, 369}}},
                                                                         {"AK", {{995, 999}}},
                                                                         {"AZ", {{850, 865}}},
                                                                         {"AR", {{716, 729}}},
                                                                         {"CA", {{900, 961}}},
                                                                         {"CO", {{800, 816}}},
                                                                         {"CT", {{60, 69}}},
                                                                         {"DE", {{197, 199}}},
                                                                         {"DC", {{200, 205}}},
                                                                         {"FL", {{320, 349}}},
                                                                         {"GA", {{300, 319}, {398, 399}}},
                                                                         {"HI", {{967, 968}}},
                                                                         {"ID", {{832, 838}}},
                                                                         {"IL", {{600, 629}}},
                                                                         {"IN", {{460, 479}}},
                                                                         {"IA", {{500, 528}}},
                                                                         {"KS", {{660, 679}}},
                                                                         {"KY", {{400, 427}}},
                                                                         {"LA", {{700, 714}}},
                                                                         {"ME", {{39, 49}}},
                                                                         {"MD", {{206, 219}}},
                                                                         {"MA", {{10, 27}}},
                                                                         {"MI", {{480, 499}}},
                                                                         {"MN", {{550, 567}}},
                                                                         {"MS", {{386, 397}}},
                                                                         {"MO", {{630, 658}}},
                                                                         {"MT", {{590, 599}}},
                                                                         {"NE", {{680, 693}}},
                                                                         {"NV", {{889, 898}}},
                                                                         {"NH", {{30, 38}}},
                                                                         {"NJ", {{70, 89}}},
                                                                         {"NM", {{870, 884}}},
                                                                         {"NY", {{100, 149}}},
                                                                         {"NC", {{270, 289}}},
                                                                         {"ND", {{580, 588}}},
                                                                         {"OH", {{430, 459}}},
                                                                         {"OK", {{730, 749}}},
                                                                         {"OR", {{970, 979}}},
                                                                         {"PA", {{150, 196}}},
                                                                         {"RI", {{28, 29}}},
                                                                         {"SC", {{290, 299}}},
                                                                         {"SD", {{570, 577}}},
                                                                         {"TN", {{370, 385}}},
                                                                         {"TX", {{750, 799}}},
                                                                         {"UT", {{840, 847}}},
                                                                         {"VT", {{50, 59}}},
                                                                         {"VA", {{220, 246}}},
                                                                         {"WA", {{980, 994}}},
                                                                         {"WV", {{247, 268}}},
                                                                         {"WI", {{530, 549}}},
                                                                         {"WY", {{820, 831}}}};
    const auto zips = usZips();
    EXPECT_GE(zips.size(), 100u);
    EXPECT_EQ(regionsOf(zips).size(), 51u);
    for (const UsZip& record : zips) {
        SCOPED_TRACE(std::string(record.zip));
        ASSERT_EQ(record.zip.size(), 5u);
        const int prefix = std::stoi(std::string(record.zip.substr(0, 3)));
        ASSERT_TRUE(blocks.contains(std::string(record.state)));
        const auto& ranges = blocks.at(std::string(record.state));
        EXPECT_TRUE(std::ranges::any_of(ranges, [prefix](auto r) { return prefix >= r.first && prefix <= r.second; }));
        EXPECT_FALSE(usStateName(record.state).empty());
        EXPECT_FALSE(record.place.empty());
        EXPECT_FALSE(record.county.empty());
        EXPECT_TRUE(record.timeZone.starts_with("America/") || record.timeZone == "Pacific/Honolulu");
        EXPECT_TRUE(record.latitude > 18.0 && record.latitude < 72.0) << record.latitude;
        EXPECT_TRUE(record.longitude > -180.0 && record.longitude < -66.0) << record.longitude;
        EXPECT_EQ(findUsZip(record.zip), &record);
    }
    EXPECT_EQ(blocks.size(), 51u);
}
