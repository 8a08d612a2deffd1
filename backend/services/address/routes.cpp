#include "backend/services/service.h"
#include "core/regions.h"
#include "core/text.h"
#include "parse.h"
#include "postalcode.h"

#include <algorithm>

namespace backend {

namespace {

using namespace address;

constexpr const char* kSource = "Local development backend";

std::string provinceName(std::string_view code) {
    const core::Region* region = core::findRegion(core::canadianRegions(), code);
    return region ? std::string(region->name) : std::string(code);
}

std::string joinedNames(const std::vector<std::string_view>& codes) {
    std::string text;
    for (std::string_view code : codes)
        text += (text.empty() ? "" : " or ") + provinceName(code);
    return text;
}

/** Why the parsed address cannot be right, or none. */
std::optional<std::string> addressProblem(const ParsedAddress& parsed, const std::optional<PostalCode>& postal) {
    if (parsed.postalCode.empty() || !postal)
        return "No postal code found; end the address with it, written A1A 1A1.";
    if (parsed.province.empty())
        return "No province or territory found before the postal code.";
    if (parsed.city.empty())
        return "No city found; write the address as: number street, city, province postal code.";
    if (parsed.streetNumber.empty() || parsed.street.empty())
        return "No street number and street found at the start of the address.";
    if (auto problem = postalCodeProblem(*postal))
        return problem;
    const auto provinces = provincesOfFsa(postal->fsa);
    if (std::find(provinces.begin(), provinces.end(), parsed.province) == provinces.end())
        return "The postal code " + postal->text() + " belongs to " + joinedNames(provinces) + ", not " +
               provinceName(parsed.province) + ".";
    return std::nullopt;
}

core::Json validateAddressAnswer(const ServiceRequest& request) {
    const core::Json& body = request.body;
    const auto it = body.is_object() ? body.find("address") : body.end();
    if (!body.is_object() || it == body.end() || !it->is_string() || it->get<std::string>().empty())
        throw ServiceError(400, "address: send the address to check as text");
    const std::string text = it->get<std::string>();

    const ParsedAddress parsed = parseAddress(text);
    const auto postal = parsePostalCode(parsed.postalCode, false);
    const auto problem = addressProblem(parsed, postal);

    core::Json normalized = core::Json::object();
    if (!parsed.unit.empty())
        normalized["unit"] = parsed.unit;
    normalized["street_number"] = parsed.streetNumber;
    normalized["street"] = parsed.street;
    normalized["city"] = parsed.city;
    normalized["province"] = parsed.province;
    normalized["postal_code"] = postal ? postal->text() : parsed.postalCode;

    core::Json answer = core::Json::object();
    answer["valid"] = !problem;
    if (problem)
        answer["reason"] = *problem;
    answer["normalized"] = std::move(normalized);
    if (!problem) {
        answer["formatted"] = canadaPostStreet(parsed) + ", " + core::asciiUpper(parsed.city) + " " + parsed.province +
                              "  " + postal->text();
        answer["remote"] = remotenessOf(postal->fsa).remote;
    }
    answer["assumptions"] = {"Checks the form of the address and that its postal code belongs to its province; "
                             "the street is not looked up in Canada Post's address data."};
    answer["source"] = kSource;
    return answer;
}

core::Json shippingCheckAnswer(const ServiceRequest& request) {
    const auto it = request.params.find("postal_code");
    const std::string text = it != request.params.end() && it->is_string() ? it->get<std::string>() : "";
    const auto postal = parsePostalCode(text, true);
    if (!postal)
        throw ServiceError(400, "postal_code: \"" + text +
                                    "\" is not a Canadian postal code (A1A 1A1, or its first three characters)");

    core::Json answer = core::Json::object();
    if (const auto problem = postalCodeProblem(*postal)) {
        answer["deliverable"] = false;
        answer["reason"] = *problem;
        answer["postal_code"] = postal->text();
        answer["fsa"] = postal->fsa;
        answer["source"] = kSource;
        return answer;
    }
    const Remoteness remoteness = remotenessOf(postal->fsa);
    const auto provinces = provincesOfFsa(postal->fsa);
    answer["deliverable"] = true;
    answer["remote"] = remoteness.remote;
    answer["surcharge_risk"] = remoteness.surchargeRisk;
    answer["postal_code"] = postal->text();
    answer["fsa"] = postal->fsa;
    answer["province"] = provinces.size() == 1 ? std::string(provinces.front()) : std::string("NT or NU");
    answer["area"] = remoteness.area;
    if (!remoteness.region.empty())
        answer["region"] = remoteness.region;
    answer["assumptions"] = {
        "Remote: the territories and a list of fly-in, ferry and winter-road FSAs; rural: a 0 in second place.",
        "Deliverable means the code is well formed and issuable; it is not checked against Canada Post's list."};
    answer["source"] = kSource;
    return answer;
}

} // namespace

void registerAddressServices(ServiceTable& table) {
    table["validate-address"] = validateAddressAnswer;
    table["shipping-check"] = shippingCheckAnswer;
}

} // namespace backend
