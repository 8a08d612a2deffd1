#include "us_rates.h"

#include <vector>

namespace backend::salestax {

namespace {

// Sample destination rates in Streamlined Sales Tax states as of 2025-01-01. The state rate is
// the state's published rate; the local part is the published combined local rate, split into
// county, city and district shares (Washington's and Georgia's local splits are approximate).
const std::vector<ZipRate>& zipTable() {
    static const std::vector<ZipRate> table = {
        {"98101", "Seattle", "King", "WA", 0.065, 0.009, 0.0145, 0.014},
        {"98004", "Bellevue", "King", "WA", 0.065, 0.009, 0.013, 0.014},
        {"98402", "Tacoma", "Pierce", "WA", 0.065, 0.006, 0.018, 0.014},
        {"99201", "Spokane", "Spokane", "WA", 0.065, 0.0, 0.017, 0.008},
        {"30303", "Atlanta", "Fulton", "GA", 0.04, 0.026, 0.013, 0.01},
        {"31401", "Savannah", "Chatham", "GA", 0.04, 0.03, 0.0, 0.0},
        {"46204", "Indianapolis", "Marion", "IN", 0.07, 0.0, 0.0, 0.0},
        {"40202", "Louisville", "Jefferson", "KY", 0.06, 0.0, 0.0, 0.0},
        {"48226", "Detroit", "Wayne", "MI", 0.06, 0.0, 0.0, 0.0},
        {"49503", "Grand Rapids", "Kent", "MI", 0.06, 0.0, 0.0, 0.0},
        {"55401", "Minneapolis", "Hennepin", "MN", 0.06875, 0.0065, 0.005, 0.01},
        {"89101", "Las Vegas", "Clark", "NV", 0.0685, 0.01525, 0.0, 0.0},
        {"89501", "Reno", "Washoe", "NV", 0.0685, 0.01415, 0.0, 0.0},
        {"07102", "Newark", "Essex", "NJ", 0.06625, 0.0, 0.0, 0.0},
        {"08608", "Trenton", "Mercer", "NJ", 0.06625, 0.0, 0.0, 0.0},
        {"28202", "Charlotte", "Mecklenburg", "NC", 0.0475, 0.02, 0.0, 0.005},
        {"27601", "Raleigh", "Wake", "NC", 0.0475, 0.02, 0.0, 0.005},
        {"28801", "Asheville", "Buncombe", "NC", 0.0475, 0.0225, 0.0, 0.0},
        {"58102", "Fargo", "Cass", "ND", 0.05, 0.005, 0.02, 0.0},
        {"43215", "Columbus", "Franklin", "OH", 0.0575, 0.0125, 0.0, 0.01},
        {"44114", "Cleveland", "Cuyahoga", "OH", 0.0575, 0.0125, 0.0, 0.01},
        {"73102", "Oklahoma City", "Oklahoma", "OK", 0.045, 0.0, 0.04125, 0.0},
        {"74103", "Tulsa", "Tulsa", "OK", 0.045, 0.00367, 0.0365, 0.0},
        {"02903", "Providence", "Providence", "RI", 0.07, 0.0, 0.0, 0.0},
        {"57104", "Sioux Falls", "Minnehaha", "SD", 0.042, 0.0, 0.02, 0.0},
        {"57701", "Rapid City", "Pennington", "SD", 0.042, 0.0, 0.02, 0.0},
        {"37203", "Nashville", "Davidson", "TN", 0.07, 0.0225, 0.0, 0.0},
        {"38103", "Memphis", "Shelby", "TN", 0.07, 0.0225, 0.005, 0.0},
        {"05401", "Burlington", "Chittenden", "VT", 0.06, 0.0, 0.01, 0.0},
        {"25301", "Charleston", "Kanawha", "WV", 0.06, 0.0, 0.01, 0.0},
        {"53703", "Madison", "Dane", "WI", 0.05, 0.005, 0.0, 0.0},
        {"53202", "Milwaukee", "Milwaukee", "WI", 0.05, 0.009, 0.02, 0.0},
        {"82001", "Cheyenne", "Laramie", "WY", 0.04, 0.02, 0.0, 0.0},
        {"82601", "Casper", "Natrona", "WY", 0.04, 0.01, 0.0, 0.0},
        {"72701", "Fayetteville", "Washington", "AR", 0.065, 0.0125, 0.02, 0.0},
        {"50309", "Des Moines", "Polk", "IA", 0.06, 0.0, 0.01, 0.0},
        {"52401", "Cedar Rapids", "Linn", "IA", 0.06, 0.0, 0.01, 0.0},
        {"67202", "Wichita", "Sedgwick", "KS", 0.065, 0.01, 0.0, 0.0},
        {"68102", "Omaha", "Douglas", "NE", 0.055, 0.0, 0.015, 0.0},
        {"68508", "Lincoln", "Lancaster", "NE", 0.055, 0.0, 0.0175, 0.0},
    };
    return table;
}

} // namespace

const ZipRate* findZipRate(std::string_view zip) {
    for (const ZipRate& rate : zipTable())
        if (rate.zip == zip)
            return &rate;
    return nullptr;
}

std::string_view streamlinedStatus(std::string_view state) {
    return state == "TN" ? "associate member" : "member";
}

} // namespace backend::salestax
