#include "countries.h"

#include "backend/services/calendar/rules.h"
#include "backend/services/payroll/us_rates.h"
#include "bodyfields.h"
#include "core/text.h"

#include <algorithm>
#include <vector>

namespace backend::book {
namespace {

std::vector<std::string> codesOf(const std::vector<calendar::Region>& regions) {
    std::vector<std::string> codes;
    for (const calendar::Region& region : regions)
        codes.emplace_back(region.code);
    return codes;
}

const std::vector<std::string>& regionsOf(const std::string& country) {
    static const std::vector<std::string> provinces = codesOf(calendar::canadaProvinces());
    static const std::vector<std::string> australianStates = codesOf(calendar::australiaStates());
    if (country == "ca")
        return provinces;
    if (country == "au")
        return australianStates;
    return payroll::usStateCodes();
}

std::string regionRefusal(const std::string& country) {
    if (country == "ca")
        return "region must be a province or territory code such as BC.";
    if (country == "au")
        return "region must be a state or territory code such as NSW.";
    return "region must be a state code such as CA.";
}

} // namespace

std::string countryOf(const core::Json& business) {
    const auto it = business.find("country");
    return it != business.end() && it->is_string() ? it->get<std::string>() : "ca";
}

std::string checkedCountry(std::string_view text) {
    const std::string country = core::asciiLower(text);
    if (country != "ca" && country != "au" && country != "us")
        refuse("country must be ca, au or us.");
    return country;
}

std::string regionCode(const std::string& country, std::string_view text) {
    const std::string code = core::asciiUpper(text);
    const auto& codes = regionsOf(country);
    if (std::find(codes.begin(), codes.end(), code) == codes.end())
        refuse(regionRefusal(country));
    return code;
}

} // namespace backend::book
