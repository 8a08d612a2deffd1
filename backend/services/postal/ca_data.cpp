#include "ca_data.h"

#include "core/regions.h"

#include <algorithm>
#include <array>

namespace backend::postal {
namespace {

constexpr std::string_view kStJohns = "America/St_Johns";
constexpr std::string_view kGooseBay = "America/Goose_Bay";
constexpr std::string_view kHalifax = "America/Halifax";
constexpr std::string_view kMoncton = "America/Moncton";
constexpr std::string_view kToronto = "America/Toronto";
constexpr std::string_view kWinnipeg = "America/Winnipeg";
constexpr std::string_view kRegina = "America/Regina";
constexpr std::string_view kEdmonton = "America/Edmonton";
constexpr std::string_view kVancouver = "America/Vancouver";

// Coordinates are those of the area's centre, to about a kilometre.
constexpr auto kFsas = std::to_array<CaFsa>({
    {"A0P", "NL", "Happy Valley-Goose Bay", "Labrador", kGooseBay, 53.3017, -60.3261, 0},
    {"A1C", "NL", "St. John's", "Downtown", kStJohns, 47.5615, -52.7126, 110525},
    {"A1N", "NL", "Mount Pearl", "", kStJohns, 47.5190, -52.8060, 22477},
    {"A1V", "NL", "Gander", "", kStJohns, 48.9540, -54.6100, 11880},
    {"A2A", "NL", "Grand Falls-Windsor", "", kStJohns, 48.9360, -55.6600, 14171},
    {"A2H", "NL", "Corner Brook", "", kStJohns, 48.9500, -57.9500, 19316},
    {"A2V", "NL", "Labrador City", "", kGooseBay, 52.9460, -66.9140, 7220},
    {"B1P", "NS", "Cape Breton Regional Municipality", "Sydney", kHalifax, 46.1368, -60.1942, 93694},
    {"B2N", "NS", "Truro", "", kHalifax, 45.3650, -63.2800, 12954},
    {"B2Y", "NS", "Halifax", "Dartmouth", kHalifax, 44.6660, -63.5670, 439819},
    {"B3J", "NS", "Halifax", "Downtown", kHalifax, 44.6480, -63.5750, 439819},
    {"B4P", "NS", "Wolfville", "", kHalifax, 45.0910, -64.3640, 5057},
    {"B5A", "NS", "Yarmouth", "", kHalifax, 43.8370, -66.1170, 6829},
    {"C0A", "PE", "Montague", "Eastern Prince Edward Island", kHalifax, 46.1660, -62.6480, 0},
    {"C1A", "PE", "Charlottetown", "", kHalifax, 46.2382, -63.1311, 38809},
    {"C1N", "PE", "Summerside", "", kHalifax, 46.3934, -63.7902, 16001},
    {"E1C", "NB", "Moncton", "", kMoncton, 46.0878, -64.7782, 79470},
    {"E2A", "NB", "Bathurst", "", kMoncton, 47.6186, -65.6513, 12157},
    {"E2L", "NB", "Saint John", "Uptown", kMoncton, 45.2733, -66.0633, 69895},
    {"E3B", "NB", "Fredericton", "", kMoncton, 45.9636, -66.6431, 63116},
    {"E3V", "NB", "Edmundston", "", kMoncton, 47.3737, -68.3251, 16437},
    {"G1R", "QC", "Québec", "Vieux-Québec", kToronto, 46.8123, -71.2145, 549459},
    {"G4R", "QC", "Sept-Îles", "", kToronto, 50.2120, -66.3760, 24569},
    {"G4T", "QC", "Les Îles-de-la-Madeleine", "", kHalifax, 47.3800, -61.8600, 0},
    {"G4X", "QC", "Gaspé", "", kToronto, 48.8310, -64.4870, 15063},
    {"G5L", "QC", "Rimouski", "", kToronto, 48.4490, -68.5240, 48935},
    {"G7H", "QC", "Saguenay", "Chicoutimi", kToronto, 48.4280, -71.0680, 144723},
    {"G9A", "QC", "Trois-Rivières", "", kToronto, 46.3430, -72.5430, 139163},
    {"H1A", "QC", "Montréal", "Pointe-aux-Trembles", kToronto, 45.6740, -73.5020, 1762949},
    {"H3B", "QC", "Montréal", "Downtown", kToronto, 45.5000, -73.5700, 1762949},
    {"J1H", "QC", "Sherbrooke", "", kToronto, 45.4040, -71.8930, 172950},
    {"J8X", "QC", "Gatineau", "Hull", kToronto, 45.4280, -75.7140, 291041},
    {"J9X", "QC", "Rouyn-Noranda", "", kToronto, 48.2360, -79.0230, 42313},
    {"K1P", "ON", "Ottawa", "Parliament Hill", kToronto, 45.4210, -75.6990, 1017449},
    {"K2P", "ON", "Ottawa", "Centretown", kToronto, 45.4160, -75.6920, 1017449},
    {"K7L", "ON", "Kingston", "", kToronto, 44.2310, -76.4810, 132485},
    {"L1H", "ON", "Oshawa", "", kToronto, 43.8970, -78.8650, 175383},
    {"L2E", "ON", "Niagara Falls", "", kToronto, 43.0960, -79.0840, 94415},
    {"L4M", "ON", "Barrie", "", kToronto, 44.3910, -79.6840, 147829},
    {"L5B", "ON", "Mississauga", "City Centre", kToronto, 43.5870, -79.6420, 717961},
    {"L6Y", "ON", "Brampton", "Southwest", kToronto, 43.6670, -79.7640, 656480},
    {"L8P", "ON", "Hamilton", "Downtown", kToronto, 43.2540, -79.8720, 569353},
    {"M1B", "ON", "Toronto", "Scarborough (Malvern, Rouge)", kToronto, 43.8060, -79.1940, 2794356},
    {"M5H", "ON", "Toronto", "Financial District", kToronto, 43.6500, -79.3840, 2794356},
    {"M5V", "ON", "Toronto", "Entertainment District", kToronto, 43.6420, -79.3870, 2794356},
    {"M9W", "ON", "Toronto", "Etobicoke Northwest", kToronto, 43.7060, -79.5940, 2794356},
    {"N1H", "ON", "Guelph", "", kToronto, 43.5450, -80.2500, 143740},
    {"N2G", "ON", "Kitchener", "Downtown", kToronto, 43.4490, -80.4900, 256885},
    {"N6A", "ON", "London", "Central", kToronto, 42.9850, -81.2460, 422324},
    {"N9A", "ON", "Windsor", "Downtown", kToronto, 42.3170, -83.0370, 229660},
    {"P0L", "ON", "Moosonee", "James Bay coast and Cochrane District", kToronto, 51.2740, -80.6420, 0},
    {"P1B", "ON", "North Bay", "", kToronto, 46.3090, -79.4610, 52662},
    {"P3E", "ON", "Greater Sudbury", "South End", kToronto, 46.4800, -80.9900, 166004},
    {"P4N", "ON", "Timmins", "", kToronto, 48.4760, -81.3300, 41145},
    {"P6A", "ON", "Sault Ste. Marie", "", kToronto, 46.5220, -84.3460, 72051},
    {"P7B", "ON", "Thunder Bay", "", kToronto, 48.4320, -89.2330, 108843},
    {"P9N", "ON", "Kenora", "", kWinnipeg, 49.7670, -94.4890, 14967},
    {"R0B", "MB", "Churchill", "Northern Manitoba", kWinnipeg, 58.7690, -94.1650, 870},
    {"R3C", "MB", "Winnipeg", "Downtown", kWinnipeg, 49.8950, -97.1380, 749607},
    {"R5G", "MB", "Steinbach", "", kWinnipeg, 49.5260, -96.6840, 17806},
    {"R7A", "MB", "Brandon", "", kWinnipeg, 49.8480, -99.9510, 51313},
    {"R8N", "MB", "Thompson", "", kWinnipeg, 55.7430, -97.8550, 13035},
    {"S0J", "SK", "La Ronge", "North-central Saskatchewan", kRegina, 55.1070, -105.2840, 0},
    {"S4P", "SK", "Regina", "Downtown", kRegina, 50.4450, -104.6180, 226404},
    {"S6H", "SK", "Moose Jaw", "", kRegina, 50.3930, -105.5340, 33665},
    {"S6V", "SK", "Prince Albert", "", kRegina, 53.2030, -105.7530, 37756},
    {"S7K", "SK", "Saskatoon", "Central", kRegina, 52.1310, -106.6600, 266141},
    {"S9H", "SK", "Swift Current", "", kRegina, 50.2890, -107.7940, 16750},
    {"T0E", "AB", "Jasper", "West-central Alberta", kEdmonton, 52.8730, -118.0810, 4738},
    {"T1A", "AB", "Medicine Hat", "", kEdmonton, 50.0420, -110.6770, 63271},
    {"T1J", "AB", "Lethbridge", "", kEdmonton, 49.6940, -112.8340, 98406},
    {"T1L", "AB", "Banff", "", kEdmonton, 51.1780, -115.5710, 8305},
    {"T2P", "AB", "Calgary", "Downtown", kEdmonton, 51.0470, -114.0700, 1306784},
    {"T4N", "AB", "Red Deer", "", kEdmonton, 52.2690, -113.8120, 100844},
    {"T5J", "AB", "Edmonton", "Downtown", kEdmonton, 53.5430, -113.4940, 1010899},
    {"T8V", "AB", "Grande Prairie", "", kEdmonton, 55.1710, -118.7950, 64141},
    {"T9H", "AB", "Wood Buffalo", "Fort McMurray", kEdmonton, 56.7270, -111.3810, 72326},
    {"V0B", "BC", "Creston", "Kootenay", "America/Creston", 49.0960, -116.5130, 5583},
    {"V0C", "BC", "Fort Nelson", "Northern Rockies", "America/Fort_Nelson", 58.8060, -122.6970, 0},
    {"V1C", "BC", "Cranbrook", "", kEdmonton, 49.5120, -115.7690, 20499},
    {"V1G", "BC", "Dawson Creek", "", "America/Dawson_Creek", 55.7600, -120.2350, 12323},
    {"V1Y", "BC", "Kelowna", "Downtown", kVancouver, 49.8880, -119.4960, 144576},
    {"V2C", "BC", "Kamloops", "", kVancouver, 50.6740, -120.3270, 97902},
    {"V2L", "BC", "Prince George", "", kVancouver, 53.9170, -122.7490, 76708},
    {"V3T", "BC", "Surrey", "Whalley", kVancouver, 49.1900, -122.8490, 568322},
    {"V5H", "BC", "Burnaby", "Metrotown", kVancouver, 49.2270, -123.0010, 249125},
    {"V6B", "BC", "Vancouver", "Downtown (Yaletown, Gastown)", kVancouver, 49.2800, -123.1120, 662248},
    {"V6C", "BC", "Vancouver", "Waterfront", kVancouver, 49.2870, -123.1170, 662248},
    {"V6X", "BC", "Richmond", "North", kVancouver, 49.1700, -123.1370, 209937},
    {"V8E", "BC", "Whistler", "", kVancouver, 50.1160, -122.9570, 13982},
    {"V8J", "BC", "Prince Rupert", "", kVancouver, 54.3120, -130.3270, 12300},
    {"V8W", "BC", "Victoria", "Downtown", kVancouver, 48.4280, -123.3650, 91867},
    {"V9R", "BC", "Nanaimo", "", kVancouver, 49.1660, -123.9400, 99863},
    {"X0A", "NU", "Iqaluit", "Qikiqtaaluk Region", "America/Iqaluit", 63.7490, -68.5220, 7429},
    {"X0B", "NU", "Cambridge Bay", "Kitikmeot Region", "America/Cambridge_Bay", 69.1170, -105.0600, 1760},
    {"X0C", "NU", "Rankin Inlet", "Kivalliq Region", "America/Rankin_Inlet", 62.8090, -92.0850, 2975},
    {"X0E", "NT", "Hay River", "Southern and western Northwest Territories", "America/Yellowknife", 60.8160, -115.7850,
     3169},
    {"X1A", "NT", "Yellowknife", "", "America/Yellowknife", 62.4540, -114.3720, 20340},
    {"Y0A", "YT", "Watson Lake", "Southern Yukon", "America/Whitehorse", 60.0630, -128.7110, 0},
    {"Y0B", "YT", "Dawson City", "Central and northern Yukon", "America/Whitehorse", 64.0600, -139.4320, 1577},
    {"Y1A", "YT", "Whitehorse", "", "America/Whitehorse", 60.7210, -135.0570, 28201},
});

// Strictly increasing: binary search finds every area and no FSA appears twice.
static_assert(std::ranges::adjacent_find(kFsas, std::ranges::greater_equal{}, &CaFsa::fsa) == kFsas.end());

} // namespace

std::span<const CaFsa> caFsas() {
    return kFsas;
}

const CaFsa* findCaFsa(std::string_view fsa) {
    const auto it = std::ranges::lower_bound(kFsas, fsa, {}, &CaFsa::fsa);
    return it != kFsas.end() && it->fsa == fsa ? &*it : nullptr;
}

std::string_view caProvinceName(std::string_view code) {
    return core::regionName(core::canadianRegions(), code);
}

} // namespace backend::postal
