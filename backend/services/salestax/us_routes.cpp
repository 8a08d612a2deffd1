#include "amounts.h"
#include "routes.h"
#include "us_rates.h"

#include <cmath>
#include <regex>

namespace backend::salestax {

namespace {

struct ZipInput {
    std::string zip;
    std::string plus4;
};

ZipInput zipInput(const core::Json& params) {
    const auto zip = textParam(params, "zip");
    static const std::regex zipPattern(R"(^(\d{5})(?:-(\d{4}))?$)");
    std::smatch match;
    if (!zip || !std::regex_match(*zip, match, zipPattern))
        throw ServiceError(400,
                           "zip: \"" + zip.value_or("") + "\" is not a five-digit ZIP code (or ZIP+4 as 12345-6789)");
    ZipInput input{match[1].str(), match[2].str()};
    if (const auto plus4 = textParam(params, "plus4")) {
        static const std::regex plus4Pattern(R"(^\d{4}$)");
        if (!std::regex_match(*plus4, plus4Pattern))
            throw ServiceError(400, "plus4: \"" + *plus4 + "\" is not four digits");
        if (!input.plus4.empty() && input.plus4 != *plus4)
            throw ServiceError(400, "plus4: " + *plus4 + " differs from the ZIP+4 in zip (" + input.plus4 + ")");
        input.plus4 = *plus4;
    }
    return input;
}

} // namespace

core::Json usSalesTaxAnswer(const ServiceRequest& request) {
    const ZipInput input = zipInput(request.params);
    const auto amount = amountParam(request.params, "amount");
    const ZipRate* rate = findZipRate(input.zip);
    if (!rate)
        throw ServiceError(404, "ZIP " + input.zip + " is not in the sample Streamlined Sales Tax rate table",
                           {{"valid", false}, {"zip", input.zip}});

    const double combined = roundRate(rate->stateRate + rate->countyRate + rate->cityRate + rate->districtRate);
    core::Json answer = core::Json::object();
    answer["combined_rate"] = combined;
    answer["combined_percent"] = std::round(combined * 100 * 1e4) / 1e4;
    if (amount) {
        const double tax = roundCents(*amount * combined);
        answer["amount"] = *amount;
        answer["tax"] = tax;
        answer["total"] = roundCents(*amount + tax);
    }
    answer["zip"] = input.zip;
    if (!input.plus4.empty())
        answer["plus4"] = input.plus4;
    answer["place"] = rate->place;
    answer["county"] = std::string(rate->county) + " County";
    answer["state"] = rate->state;
    answer["state_rate"] = rate->stateRate;
    answer["county_rate"] = rate->countyRate;
    answer["city_rate"] = rate->cityRate;
    answer["district_rate"] = rate->districtRate;
    answer["streamlined_status"] = streamlinedStatus(rate->state);
    core::Json assumptions = {"A sample table of general rates per five-digit ZIP; local rates change quarterly, so "
                              "check the state's rate files before filing."};
    if (!input.plus4.empty())
        assumptions.push_back("Plus-4 is echoed; this table does not split a ZIP by plus-4.");
    answer["assumptions"] = std::move(assumptions);
    answer["effective_date"] = kUsRatesEffective;
    answer["rate_version"] = kUsRateVersion;
    answer["source"] = kSource;
    return answer;
}

} // namespace backend::salestax
