#include "au_data.h"

#include "core/regions.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <map>

namespace backend::postal {
namespace {

constexpr std::string_view kDarwin = "Australia/Darwin";
constexpr std::string_view kSydney = "Australia/Sydney";
constexpr std::string_view kMelbourne = "Australia/Melbourne";
constexpr std::string_view kBrisbane = "Australia/Brisbane";
constexpr std::string_view kAdelaide = "Australia/Adelaide";
constexpr std::string_view kPerth = "Australia/Perth";
constexpr std::string_view kHobart = "Australia/Hobart";

// Suburb lists name the main localities of each postcode, not always all of them.
constexpr auto kPostcodes = std::to_array<AuPostcode>({
    {"0800", "NT", "Darwin;Darwin City", kDarwin, -12.4634, 130.8456},
    {"0810", "NT",
     "Alawa;Brinkin;Casuarina;Coconut Grove;Jingili;Lee Point;Millner;Moil;Nakara;Nightcliff;Rapid "
     "Creek;Tiwi;Wagaman;Wanguri",
     kDarwin, -12.3740, 130.8810},
    {"0820", "NT", "Fannie Bay;Larrakeyah;Ludmilla;Parap;Stuart Park;The Gardens", kDarwin, -12.4260, 130.8360},
    {"0830", "NT", "Driver;Durack;Gray;Moulden;Palmerston;Woodroffe", kDarwin, -12.4810, 130.9840},
    {"0850", "NT", "Katherine", kDarwin, -14.4650, 132.2640},
    {"0860", "NT", "Tennant Creek", kDarwin, -19.6480, 134.1900},
    {"0870", "NT", "Alice Springs;Araluen;Braitling;Gillen;Larapinta", kDarwin, -23.6980, 133.8800},
    {"0872", "NT", "Yulara", kDarwin, -25.2410, 130.9850},
    {"0880", "NT", "Nhulunbuy", kDarwin, -12.1820, 136.7800},
    {"2000", "NSW", "Barangaroo;Dawes Point;Haymarket;Millers Point;Sydney;The Rocks", kSydney, -33.8688, 151.2093},
    {"2010", "NSW", "Darlinghurst;Surry Hills", kSydney, -33.8790, 151.2190},
    {"2011", "NSW", "Elizabeth Bay;Potts Point;Rushcutters Bay;Woolloomooloo", kSydney, -33.8700, 151.2260},
    {"2021", "NSW", "Centennial Park;Moore Park;Paddington", kSydney, -33.8840, 151.2310},
    {"2026", "NSW", "Bondi;Bondi Beach;North Bondi;Tamarama", kSydney, -33.8910, 151.2740},
    {"2037", "NSW", "Forest Lodge;Glebe", kSydney, -33.8790, 151.1850},
    {"2042", "NSW", "Enmore;Newtown", kSydney, -33.8970, 151.1790},
    {"2060", "NSW", "Lavender Bay;McMahons Point;North Sydney;Waverton", kSydney, -33.8390, 151.2070},
    {"2065", "NSW", "Crows Nest;Greenwich;Naremburn;St Leonards;Wollstonecraft", kSydney, -33.8230, 151.1950},
    {"2095", "NSW", "Manly;Manly East", kSydney, -33.7970, 151.2880},
    {"2150", "NSW", "Harris Park;Parramatta", kSydney, -33.8150, 151.0010},
    {"2170", "NSW", "Casula;Liverpool;Moorebank;Warwick Farm", kSydney, -33.9200, 150.9240},
    {"2300", "NSW", "Bar Beach;Cooks Hill;Newcastle;Newcastle East;The Hill", kSydney, -32.9270, 151.7760},
    {"2340", "NSW", "East Tamworth;Tamworth;West Tamworth", kSydney, -31.0900, 150.9300},
    {"2444", "NSW", "Port Macquarie", kSydney, -31.4310, 152.9080},
    {"2450", "NSW", "Coffs Harbour", kSydney, -30.2960, 153.1140},
    {"2480", "NSW", "Lismore", kSydney, -28.8130, 153.2770},
    {"2481", "NSW", "Byron Bay;Ewingsdale;Suffolk Park", kSydney, -28.6430, 153.6120},
    {"2500", "NSW", "Coniston;North Wollongong;Wollongong", kSydney, -34.4250, 150.8930},
    {"2600", "ACT", "Barton;Canberra;Capital Hill;Deakin;Duntroon;Harman;Parkes;Russell;Yarralumla", kSydney, -35.3080,
     149.1240},
    {"2601", "ACT", "Acton;Black Mountain;Canberra;City", kSydney, -35.2790, 149.1250},
    {"2602", "ACT", "Ainslie;Dickson;Downer;Hackett;Lyneham;O'Connor;Watson", kSydney, -35.2620, 149.1460},
    {"2604", "ACT", "Causeway;Kingston;Narrabundah", kSydney, -35.3150, 149.1420},
    {"2606", "ACT", "Chifley;Lyons;O'Malley;Phillip;Swinger Hill;Woden", kSydney, -35.3460, 149.0870},
    {"2612", "ACT", "Braddon;Campbell;Reid;Turner", kSydney, -35.2740, 149.1380},
    {"2617", "ACT", "Belconnen;Bruce;Evatt;Giralang;Kaleen;Lawson;McKellar", kSydney, -35.2380, 149.0670},
    {"2620", "NSW", "Karabar;Queanbeyan;Queanbeyan East;Queanbeyan West", kSydney, -35.3530, 149.2320},
    {"2640", "NSW", "Albury;East Albury;South Albury", kSydney, -36.0810, 146.9160},
    {"2650", "NSW", "Wagga Wagga", kSydney, -35.1180, 147.3700},
    {"2753", "NSW", "Hobartville;Richmond", kSydney, -33.5990, 150.7510},
    {"2795", "NSW", "Bathurst", kSydney, -33.4200, 149.5780},
    {"2800", "NSW", "Orange", kSydney, -33.2830, 149.1000},
    {"2830", "NSW", "Dubbo", kSydney, -32.2560, 148.6010},
    {"2880", "NSW", "Broken Hill", "Australia/Broken_Hill", -31.9530, 141.4530},
    {"2898", "NSW", "Lord Howe Island", "Australia/Lord_Howe", -31.5530, 159.0830},
    {"2900", "ACT", "Greenway;Tuggeranong", kSydney, -35.4150, 149.0680},
    {"2912", "ACT", "Gungahlin", kSydney, -35.1860, 149.1330},
    {"3000", "VIC", "Melbourne", kMelbourne, -37.8140, 144.9630},
    {"3006", "VIC", "Southbank", kMelbourne, -37.8230, 144.9650},
    {"3053", "VIC", "Carlton;Carlton South", kMelbourne, -37.8000, 144.9670},
    {"3065", "VIC", "Fitzroy", kMelbourne, -37.7980, 144.9780},
    {"3121", "VIC", "Burnley;Cremorne;Richmond", kMelbourne, -37.8180, 144.9980},
    {"3141", "VIC", "South Yarra", kMelbourne, -37.8380, 144.9920},
    {"3168", "VIC", "Clayton;Notting Hill", kMelbourne, -37.9150, 145.1290},
    {"3182", "VIC", "St Kilda;St Kilda South;St Kilda West", kMelbourne, -37.8640, 144.9810},
    {"3186", "VIC", "Brighton;Brighton North", kMelbourne, -37.9070, 144.9960},
    {"3220", "VIC", "Geelong;Newtown;South Geelong", kMelbourne, -38.1490, 144.3600},
    {"3280", "VIC", "Warrnambool", kMelbourne, -38.3830, 142.4820},
    {"3350", "VIC", "Ballarat;Ballarat Central;Ballarat East", kMelbourne, -37.5620, 143.8500},
    {"3500", "VIC", "Mildura", kMelbourne, -34.1860, 142.1580},
    {"3550", "VIC", "Bendigo", kMelbourne, -36.7570, 144.2790},
    {"3630", "VIC", "Shepparton", kMelbourne, -36.3800, 145.3990},
    {"3690", "VIC", "Wodonga", kMelbourne, -36.1210, 146.8880},
    {"3844", "VIC", "Traralgon", kMelbourne, -38.1950, 146.5400},
    {"3931", "VIC", "Mornington", kMelbourne, -38.2180, 145.0380},
    {"4000", "QLD", "Brisbane;Brisbane City;Petrie Terrace;Spring Hill", kBrisbane, -27.4698, 153.0251},
    {"4006", "QLD", "Bowen Hills;Fortitude Valley;Herston;Newstead", kBrisbane, -27.4570, 153.0340},
    {"4017", "QLD", "Bracken Ridge;Brighton;Deagon;Sandgate;Shorncliffe", kBrisbane, -27.2960, 153.0570},
    {"4064", "QLD", "Milton;Paddington;Rosalie", kBrisbane, -27.4600, 152.9990},
    {"4101", "QLD", "Highgate Hill;South Brisbane;West End", kBrisbane, -27.4810, 153.0160},
    {"4217", "QLD", "Bundall;Isle of Capri;Main Beach;Surfers Paradise", kBrisbane, -28.0020, 153.4300},
    {"4218", "QLD", "Broadbeach;Mermaid Beach;Nobby Beach", kBrisbane, -28.0340, 153.4310},
    {"4350", "QLD", "Toowoomba;Toowoomba City", kBrisbane, -27.5610, 151.9530},
    {"4558", "QLD", "Maroochydore", kBrisbane, -26.6580, 153.0910},
    {"4670", "QLD", "Bundaberg Central;Bundaberg East;Bundaberg West", kBrisbane, -24.8660, 152.3490},
    {"4700", "QLD", "Allenstown;Rockhampton City;The Range;Wandal", kBrisbane, -23.3780, 150.5120},
    {"4740", "QLD", "Mackay", kBrisbane, -21.1410, 149.1860},
    {"4802", "QLD", "Airlie Beach;Cannonvale", kBrisbane, -20.2680, 148.7180},
    {"4810", "QLD", "North Ward;Townsville;West End", kBrisbane, -19.2580, 146.8170},
    {"4825", "QLD", "Mount Isa", kBrisbane, -20.7260, 139.4970},
    {"4870", "QLD", "Cairns;Cairns City;Cairns North;Parramatta Park", kBrisbane, -16.9190, 145.7780},
    {"4877", "QLD", "Craiglie;Port Douglas", kBrisbane, -16.4840, 145.4650},
    {"5000", "SA", "Adelaide", kAdelaide, -34.9285, 138.6007},
    {"5006", "SA", "North Adelaide", kAdelaide, -34.9060, 138.5940},
    {"5033", "SA", "Cowandilla;Hilton;Marleston;Richmond;West Richmond", kAdelaide, -34.9400, 138.5550},
    {"5045", "SA", "Glenelg;Glenelg East;Glenelg North;Glenelg South", kAdelaide, -34.9800, 138.5160},
    {"5048", "SA", "Brighton;Dover Gardens;Hove;South Brighton", kAdelaide, -35.0180, 138.5230},
    {"5067", "SA", "Beulah Park;Kent Town;Norwood;Rose Park", kAdelaide, -34.9210, 138.6320},
    {"5253", "SA", "Murray Bridge", kAdelaide, -35.1200, 139.2730},
    {"5290", "SA", "Mount Gambier", kAdelaide, -37.8290, 140.7820},
    {"5352", "SA", "Bethany;Tanunda", kAdelaide, -34.5240, 138.9590},
    {"5600", "SA", "Whyalla", kAdelaide, -33.0330, 137.5840},
    {"5606", "SA", "Port Lincoln", kAdelaide, -34.7260, 135.8570},
    {"5700", "SA", "Port Augusta", kAdelaide, -32.4920, 137.7660},
    {"5723", "SA", "Coober Pedy", kAdelaide, -29.0130, 134.7540},
    {"6000", "WA", "Perth", kPerth, -31.9523, 115.8613},
    {"6003", "WA", "Highgate;Northbridge", kPerth, -31.9460, 115.8580},
    {"6005", "WA", "Kings Park;West Perth", kPerth, -31.9490, 115.8420},
    {"6008", "WA", "Daglish;Shenton Park;Subiaco", kPerth, -31.9480, 115.8250},
    {"6027", "WA", "Beldon;Connolly;Craigie;Edgewater;Heathridge;Joondalup;Mullaloo;Ocean Reef", kPerth, -31.7450,
     115.7660},
    {"6160", "WA", "Fremantle", kPerth, -32.0560, 115.7450},
    {"6230", "WA", "Bunbury", kPerth, -33.3270, 115.6410},
    {"6280", "WA", "Busselton", kPerth, -33.6520, 115.3450},
    {"6330", "WA", "Albany", kPerth, -35.0230, 117.8810},
    {"6430", "WA", "Kalgoorlie", kPerth, -30.7490, 121.4660},
    {"6443", "WA", "Eucla", "Australia/Eucla", -31.6770, 128.8890},
    {"6530", "WA", "Geraldton", kPerth, -28.7740, 114.6150},
    {"6701", "WA", "Carnarvon", kPerth, -24.8840, 113.6610},
    {"6714", "WA", "Karratha", kPerth, -20.7370, 116.8460},
    {"6725", "WA", "Broome", kPerth, -17.9610, 122.2360},
    {"7000", "TAS", "Glebe;Hobart;North Hobart;West Hobart", kHobart, -42.8821, 147.3272},
    {"7004", "TAS", "Battery Point;South Hobart", kHobart, -42.8910, 147.3260},
    {"7005", "TAS", "Dynnyrne;Sandy Bay", kHobart, -42.9030, 147.3260},
    {"7025", "TAS", "Dulcot;Richmond", kHobart, -42.7350, 147.4370},
    {"7030", "TAS", "Bagdad;Bridgewater;Brighton;Gagebrook", kHobart, -42.7020, 147.2490},
    {"7050", "TAS", "Kingston;Kingston Beach", kHobart, -42.9760, 147.3080},
    {"7250", "TAS", "East Launceston;Launceston", kHobart, -41.4370, 147.1380},
    {"7256", "TAS", "Currie", kHobart, -39.9300, 143.8510},
    {"7310", "TAS", "Devonport", kHobart, -41.1800, 146.3460},
    {"7320", "TAS", "Burnie", kHobart, -41.0550, 145.9040},
    {"7467", "TAS", "Queenstown", kHobart, -42.0800, 145.5550},
});

static_assert(std::ranges::adjacent_find(kPostcodes, std::ranges::greater_equal{}, &AuPostcode::postcode) ==
              kPostcodes.end());

/** @brief A block of postcodes that Australia Post allocates to one state or territory. */
struct PostcodeRange {
    int first;
    int last;
    std::string_view state;
};

// The Australian Capital Territory's blocks sit inside New South Wales's and are checked first.
constexpr auto kRanges = std::to_array<PostcodeRange>({
    {200, 299, "ACT"},
    {2600, 2618, "ACT"},
    {2900, 2920, "ACT"},
    {800, 999, "NT"},
    {1000, 2999, "NSW"},
    {3000, 3999, "VIC"},
    {8000, 8999, "VIC"},
    {4000, 4999, "QLD"},
    {9000, 9999, "QLD"},
    {5000, 5999, "SA"},
    {6000, 6999, "WA"},
    {7000, 7999, "TAS"},
});

using SuburbIndex = std::multimap<std::string, AuSuburbMatch, std::less<>>;

const SuburbIndex& suburbIndex() {
    static const SuburbIndex index = [] {
        SuburbIndex built;
        for (const AuPostcode& record : kPostcodes)
            for (std::string& name : auSuburbs(record)) {
                std::string key = core::asciiLower(name);
                built.emplace(std::move(key), AuSuburbMatch{std::move(name), &record});
            }
        return built;
    }();
    return index;
}

} // namespace

std::span<const AuPostcode> auPostcodes() {
    return kPostcodes;
}

const AuPostcode* findAuPostcode(std::string_view postcode) {
    const auto it = std::ranges::lower_bound(kPostcodes, postcode, {}, &AuPostcode::postcode);
    return it != kPostcodes.end() && it->postcode == postcode ? &*it : nullptr;
}

std::vector<std::string> auSuburbs(const AuPostcode& record) {
    std::vector<std::string> names;
    std::string_view rest = record.suburbs;
    while (!rest.empty()) {
        const auto cut = rest.find(';');
        names.emplace_back(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    return names;
}

std::vector<AuSuburbMatch> findAuSuburb(std::string_view suburb) {
    const auto [first, last] = suburbIndex().equal_range(core::asciiLower(suburb));
    std::vector<AuSuburbMatch> matches;
    for (auto it = first; it != last; ++it)
        matches.push_back(it->second);
    return matches;
}

std::string_view auStateName(std::string_view code) {
    return core::regionName(core::australianRegions(), code);
}

std::string_view auStateOfPostcode(std::string_view postcode) {
    if (postcode.size() != 4 || !std::ranges::all_of(postcode, [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const int number = std::stoi(std::string(postcode));
    const auto it = std::ranges::find_if(
        kRanges, [number](const PostcodeRange& r) { return number >= r.first && number <= r.last; });
    return it == kRanges.end() ? std::string_view() : it->state;
}

} // namespace backend::postal
