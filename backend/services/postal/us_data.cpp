#include "us_data.h"

#include "core/regions.h"

#include <algorithm>
#include <array>

namespace backend::postal {
namespace {

constexpr std::string_view kEastern = "America/New_York";
constexpr std::string_view kCentral = "America/Chicago";
constexpr std::string_view kMountain = "America/Denver";
constexpr std::string_view kArizona = "America/Phoenix";
constexpr std::string_view kPacific = "America/Los_Angeles";
constexpr std::string_view kAlaska = "America/Anchorage";
constexpr std::string_view kHawaii = "Pacific/Honolulu";
constexpr std::string_view kDetroit = "America/Detroit";
constexpr std::string_view kIndiana = "America/Indiana/Indianapolis";
constexpr std::string_view kBoise = "America/Boise";

constexpr auto kZips = std::to_array<UsZip>({
    {"01608", "Worcester", "MA", "Worcester County", kEastern, 42.2626, -71.8023, 206518},
    {"02108", "Boston", "MA", "Suffolk County", kEastern, 42.3572, -71.0640, 675647},
    {"02139", "Cambridge", "MA", "Middlesex County", kEastern, 42.3647, -71.1042, 118403},
    {"02840", "Newport", "RI", "Newport County", kEastern, 41.4901, -71.3128, 25163},
    {"02903", "Providence", "RI", "Providence County", kEastern, 41.8200, -71.4100, 190934},
    {"03101", "Manchester", "NH", "Hillsborough County", kEastern, 42.9910, -71.4630, 115644},
    {"03301", "Concord", "NH", "Merrimack County", kEastern, 43.2070, -71.5380, 43976},
    {"04101", "Portland", "ME", "Cumberland County", kEastern, 43.6610, -70.2580, 68408},
    {"04330", "Augusta", "ME", "Kennebec County", kEastern, 44.3100, -69.7800, 18899},
    {"05401", "Burlington", "VT", "Chittenden County", kEastern, 44.4760, -73.2120, 44743},
    {"05602", "Montpelier", "VT", "Washington County", kEastern, 44.2600, -72.5750, 8074},
    {"06103", "Hartford", "CT", "Hartford County", kEastern, 41.7670, -72.6730, 121054},
    {"06510", "New Haven", "CT", "New Haven County", kEastern, 41.3070, -72.9250, 134023},
    {"07030", "Hoboken", "NJ", "Hudson County", kEastern, 40.7440, -74.0320, 60419},
    {"07102", "Newark", "NJ", "Essex County", kEastern, 40.7360, -74.1730, 311549},
    {"08608", "Trenton", "NJ", "Mercer County", kEastern, 40.2200, -74.7650, 90871},
    {"10001", "New York", "NY", "New York County", kEastern, 40.7500, -73.9970, 8804190},
    {"10007", "New York", "NY", "New York County", kEastern, 40.7130, -74.0080, 8804190},
    {"11201", "Brooklyn", "NY", "Kings County", kEastern, 40.6940, -73.9900, 2736074},
    {"12207", "Albany", "NY", "Albany County", kEastern, 42.6520, -73.7570, 99224},
    {"14202", "Buffalo", "NY", "Erie County", kEastern, 42.8860, -78.8780, 278349},
    {"14604", "Rochester", "NY", "Monroe County", kEastern, 43.1570, -77.6050, 211328},
    {"15222", "Pittsburgh", "PA", "Allegheny County", kEastern, 40.4490, -79.9900, 302971},
    {"17101", "Harrisburg", "PA", "Dauphin County", kEastern, 40.2620, -76.8830, 50099},
    {"19103", "Philadelphia", "PA", "Philadelphia County", kEastern, 39.9530, -75.1740, 1603797},
    {"19801", "Wilmington", "DE", "New Castle County", kEastern, 39.7380, -75.5490, 70898},
    {"19901", "Dover", "DE", "Kent County", kEastern, 39.1580, -75.5240, 39403},
    {"20001", "Washington", "DC", "District of Columbia", kEastern, 38.9100, -77.0170, 689545},
    {"20500", "Washington", "DC", "District of Columbia", kEastern, 38.8977, -77.0365, 689545},
    {"21202", "Baltimore", "MD", "City of Baltimore", kEastern, 39.2960, -76.6070, 585708},
    {"21401", "Annapolis", "MD", "Anne Arundel County", kEastern, 38.9780, -76.4920, 40812},
    {"22314", "Alexandria", "VA", "City of Alexandria", kEastern, 38.8060, -77.0500, 159467},
    {"23219", "Richmond", "VA", "City of Richmond", kEastern, 37.5400, -77.4360, 226610},
    {"23510", "Norfolk", "VA", "City of Norfolk", kEastern, 36.8470, -76.2920, 238005},
    {"25301", "Charleston", "WV", "Kanawha County", kEastern, 38.3500, -81.6330, 48864},
    {"26505", "Morgantown", "WV", "Monongalia County", kEastern, 39.6340, -79.9500, 30347},
    {"27601", "Raleigh", "NC", "Wake County", kEastern, 35.7730, -78.6340, 467665},
    {"27701", "Durham", "NC", "Durham County", kEastern, 35.9960, -78.9020, 283506},
    {"28202", "Charlotte", "NC", "Mecklenburg County", kEastern, 35.2270, -80.8430, 874579},
    {"29201", "Columbia", "SC", "Richland County", kEastern, 34.0000, -81.0350, 136632},
    {"29401", "Charleston", "SC", "Charleston County", kEastern, 32.7800, -79.9370, 150227},
    {"30303", "Atlanta", "GA", "Fulton County", kEastern, 33.7530, -84.3900, 498715},
    {"31401", "Savannah", "GA", "Chatham County", kEastern, 32.0770, -81.0920, 147780},
    {"32202", "Jacksonville", "FL", "Duval County", kEastern, 30.3270, -81.6550, 949611},
    {"32301", "Tallahassee", "FL", "Leon County", kEastern, 30.4380, -84.2810, 196169},
    {"32501", "Pensacola", "FL", "Escambia County", kCentral, 30.4210, -87.2170, 54312},
    {"32801", "Orlando", "FL", "Orange County", kEastern, 28.5400, -81.3800, 307573},
    {"33040", "Key West", "FL", "Monroe County", kEastern, 24.5550, -81.7800, 26444},
    {"33130", "Miami", "FL", "Miami-Dade County", kEastern, 25.7670, -80.2050, 442241},
    {"33602", "Tampa", "FL", "Hillsborough County", kEastern, 27.9510, -82.4570, 384959},
    {"35203", "Birmingham", "AL", "Jefferson County", kCentral, 33.5180, -86.8100, 200733},
    {"35801", "Huntsville", "AL", "Madison County", kCentral, 34.7300, -86.5860, 215006},
    {"36104", "Montgomery", "AL", "Montgomery County", kCentral, 32.3770, -86.3000, 200603},
    {"36602", "Mobile", "AL", "Mobile County", kCentral, 30.6920, -88.0430, 187041},
    {"37203", "Nashville", "TN", "Davidson County", kCentral, 36.1500, -86.7880, 689447},
    {"37902", "Knoxville", "TN", "Knox County", kEastern, 35.9630, -83.9210, 190740},
    {"38103", "Memphis", "TN", "Shelby County", kCentral, 35.1490, -90.0490, 633104},
    {"39201", "Jackson", "MS", "Hinds County", kCentral, 32.2980, -90.1840, 153701},
    {"39530", "Biloxi", "MS", "Harrison County", kCentral, 30.3960, -88.8850, 49449},
    {"40202", "Louisville", "KY", "Jefferson County", "America/Kentucky/Louisville", 38.2520, -85.7570, 633045},
    {"40507", "Lexington", "KY", "Fayette County", kEastern, 38.0450, -84.4970, 322570},
    {"40601", "Frankfort", "KY", "Franklin County", kEastern, 38.2000, -84.8730, 28602},
    {"43215", "Columbus", "OH", "Franklin County", kEastern, 39.9620, -83.0010, 905748},
    {"44114", "Cleveland", "OH", "Cuyahoga County", kEastern, 41.5070, -81.6810, 372624},
    {"45202", "Cincinnati", "OH", "Hamilton County", kEastern, 39.1030, -84.5120, 309317},
    {"46204", "Indianapolis", "IN", "Marion County", kIndiana, 39.7710, -86.1570, 887642},
    {"46312", "East Chicago", "IN", "Lake County", kCentral, 41.6390, -87.4550, 26370},
    {"46802", "Fort Wayne", "IN", "Allen County", kIndiana, 41.0730, -85.1440, 263886},
    {"48226", "Detroit", "MI", "Wayne County", kDetroit, 42.3310, -83.0470, 639111},
    {"48933", "Lansing", "MI", "Ingham County", kDetroit, 42.7330, -84.5560, 112644},
    {"49503", "Grand Rapids", "MI", "Kent County", kDetroit, 42.9630, -85.6680, 198917},
    {"49938", "Ironwood", "MI", "Gogebic County", "America/Menominee", 46.4550, -90.1710, 5045},
    {"50309", "Des Moines", "IA", "Polk County", kCentral, 41.5860, -93.6250, 214133},
    {"52401", "Cedar Rapids", "IA", "Linn County", kCentral, 41.9750, -91.6680, 137710},
    {"53202", "Milwaukee", "WI", "Milwaukee County", kCentral, 43.0450, -87.9000, 577222},
    {"53703", "Madison", "WI", "Dane County", kCentral, 43.0740, -89.3840, 269840},
    {"54301", "Green Bay", "WI", "Brown County", kCentral, 44.4950, -88.0180, 107395},
    {"55101", "Saint Paul", "MN", "Ramsey County", kCentral, 44.9510, -93.0900, 311527},
    {"55401", "Minneapolis", "MN", "Hennepin County", kCentral, 44.9830, -93.2680, 429954},
    {"55802", "Duluth", "MN", "St. Louis County", kCentral, 46.7830, -92.1000, 86697},
    {"57104", "Sioux Falls", "SD", "Minnehaha County", kCentral, 43.5510, -96.7370, 192517},
    {"57501", "Pierre", "SD", "Hughes County", kCentral, 44.3680, -100.3510, 14091},
    {"57701", "Rapid City", "SD", "Pennington County", kMountain, 44.0810, -103.2310, 74703},
    {"58102", "Fargo", "ND", "Cass County", kCentral, 46.8770, -96.7900, 125990},
    {"58501", "Bismarck", "ND", "Burleigh County", kCentral, 46.8080, -100.7840, 73622},
    {"58601", "Dickinson", "ND", "Stark County", kMountain, 46.8790, -102.7890, 25679},
    {"59101", "Billings", "MT", "Yellowstone County", kMountain, 45.7830, -108.5010, 117116},
    {"59601", "Helena", "MT", "Lewis and Clark County", kMountain, 46.5890, -112.0390, 32091},
    {"59801", "Missoula", "MT", "Missoula County", kMountain, 46.8720, -113.9940, 73489},
    {"60601", "Chicago", "IL", "Cook County", kCentral, 41.8860, -87.6180, 2746388},
    {"62701", "Springfield", "IL", "Sangamon County", kCentral, 39.8000, -89.6500, 114394},
    {"63101", "St. Louis", "MO", "City of St. Louis", kCentral, 38.6310, -90.1930, 301578},
    {"64106", "Kansas City", "MO", "Jackson County", kCentral, 39.1050, -94.5710, 508090},
    {"65101", "Jefferson City", "MO", "Cole County", kCentral, 38.5770, -92.1730, 43228},
    {"66603", "Topeka", "KS", "Shawnee County", kCentral, 39.0550, -95.6760, 126587},
    {"67202", "Wichita", "KS", "Sedgwick County", kCentral, 37.6870, -97.3350, 397532},
    {"68102", "Omaha", "NE", "Douglas County", kCentral, 41.2590, -95.9340, 486051},
    {"68508", "Lincoln", "NE", "Lancaster County", kCentral, 40.8140, -96.7030, 291082},
    {"69361", "Scottsbluff", "NE", "Scotts Bluff County", kMountain, 41.8670, -103.6670, 14436},
    {"70112", "New Orleans", "LA", "Orleans Parish", kCentral, 29.9570, -90.0770, 383997},
    {"70802", "Baton Rouge", "LA", "East Baton Rouge Parish", kCentral, 30.4430, -91.1780, 227470},
    {"72201", "Little Rock", "AR", "Pulaski County", kCentral, 34.7460, -92.2890, 202591},
    {"72701", "Fayetteville", "AR", "Washington County", kCentral, 36.0630, -94.1570, 93949},
    {"73102", "Oklahoma City", "OK", "Oklahoma County", kCentral, 35.4720, -97.5210, 681054},
    {"74103", "Tulsa", "OK", "Tulsa County", kCentral, 36.1540, -95.9930, 413066},
    {"75201", "Dallas", "TX", "Dallas County", kCentral, 32.7900, -96.8010, 1304379},
    {"77002", "Houston", "TX", "Harris County", kCentral, 29.7560, -95.3630, 2304580},
    {"78205", "San Antonio", "TX", "Bexar County", kCentral, 29.4240, -98.4890, 1434625},
    {"78701", "Austin", "TX", "Travis County", kCentral, 30.2710, -97.7430, 961855},
    {"79901", "El Paso", "TX", "El Paso County", kMountain, 31.7590, -106.4870, 678815},
    {"80202", "Denver", "CO", "Denver County", kMountain, 39.7520, -104.9990, 715522},
    {"80302", "Boulder", "CO", "Boulder County", kMountain, 40.0150, -105.2790, 108250},
    {"80903", "Colorado Springs", "CO", "El Paso County", kMountain, 38.8340, -104.8210, 478961},
    {"82001", "Cheyenne", "WY", "Laramie County", kMountain, 41.1400, -104.8200, 65132},
    {"82601", "Casper", "WY", "Natrona County", kMountain, 42.8500, -106.3250, 59038},
    {"83001", "Jackson", "WY", "Teton County", kMountain, 43.4800, -110.7620, 10760},
    {"83702", "Boise", "ID", "Ada County", kBoise, 43.6200, -116.2000, 235684},
    {"83814", "Coeur d'Alene", "ID", "Kootenai County", kPacific, 47.6780, -116.7800, 54628},
    {"84101", "Salt Lake City", "UT", "Salt Lake County", kMountain, 40.7560, -111.9000, 199723},
    {"84601", "Provo", "UT", "Utah County", kMountain, 40.2330, -111.6680, 115162},
    {"85004", "Phoenix", "AZ", "Maricopa County", kArizona, 33.4510, -112.0680, 1608139},
    {"85701", "Tucson", "AZ", "Pima County", kArizona, 32.2220, -110.9740, 542629},
    {"86001", "Flagstaff", "AZ", "Coconino County", kArizona, 35.1980, -111.6510, 76831},
    // The Navajo Nation keeps daylight saving time, unlike the rest of Arizona.
    {"86515", "Window Rock", "AZ", "Apache County", kMountain, 35.6810, -109.0520, 0},
    {"87102", "Albuquerque", "NM", "Bernalillo County", kMountain, 35.0830, -106.6500, 564559},
    {"87501", "Santa Fe", "NM", "Santa Fe County", kMountain, 35.6870, -105.9380, 87505},
    {"89101", "Las Vegas", "NV", "Clark County", kPacific, 36.1720, -115.1220, 641903},
    {"89501", "Reno", "NV", "Washoe County", kPacific, 39.5260, -119.8130, 264165},
    {"89701", "Carson City", "NV", "Carson City", kPacific, 39.1640, -119.7670, 58639},
    {"90012", "Los Angeles", "CA", "Los Angeles County", kPacific, 34.0620, -118.2390, 3898747},
    {"90210", "Beverly Hills", "CA", "Los Angeles County", kPacific, 34.0901, -118.4065, 32701},
    {"92101", "San Diego", "CA", "San Diego County", kPacific, 32.7200, -117.1630, 1386932},
    {"93721", "Fresno", "CA", "Fresno County", kPacific, 36.7370, -119.7870, 542107},
    {"94103", "San Francisco", "CA", "San Francisco County", kPacific, 37.7730, -122.4110, 873965},
    {"95113", "San Jose", "CA", "Santa Clara County", kPacific, 37.3340, -121.8900, 1013240},
    {"95814", "Sacramento", "CA", "Sacramento County", kPacific, 38.5810, -121.4940, 524943},
    {"96720", "Hilo", "HI", "Hawaii County", kHawaii, 19.7070, -155.0850, 44186},
    {"96813", "Honolulu", "HI", "Honolulu County", kHawaii, 21.3110, -157.8580, 350964},
    {"97201", "Portland", "OR", "Multnomah County", kPacific, 45.5070, -122.6900, 652503},
    {"97301", "Salem", "OR", "Marion County", kPacific, 44.9430, -123.0350, 175535},
    {"97914", "Ontario", "OR", "Malheur County", kBoise, 44.0270, -116.9630, 11645},
    {"98101", "Seattle", "WA", "King County", kPacific, 47.6100, -122.3340, 737015},
    {"98501", "Olympia", "WA", "Thurston County", kPacific, 47.0380, -122.9000, 55605},
    {"99201", "Spokane", "WA", "Spokane County", kPacific, 47.6590, -117.4260, 228989},
    {"99501", "Anchorage", "AK", "Anchorage Municipality", kAlaska, 61.2170, -149.8630, 291247},
    {"99546", "Adak", "AK", "Aleutians West Census Area", "America/Adak", 51.8800, -176.6580, 171},
    {"99701", "Fairbanks", "AK", "Fairbanks North Star Borough", kAlaska, 64.8380, -147.7160, 32515},
    {"99801", "Juneau", "AK", "City and Borough of Juneau", "America/Juneau", 58.3020, -134.4200, 32255},
});

static_assert(std::ranges::adjacent_find(kZips, std::ranges::greater_equal{}, &UsZip::zip) == kZips.end());

} // namespace

std::span<const UsZip> usZips() {
    return kZips;
}

const UsZip* findUsZip(std::string_view zip) {
    const auto it = std::ranges::lower_bound(kZips, zip, {}, &UsZip::zip);
    return it != kZips.end() && it->zip == zip ? &*it : nullptr;
}

std::string_view usStateName(std::string_view code) {
    return core::regionName(core::americanRegions(), code);
}

} // namespace backend::postal
