#include "ca_data.h"
#include "routes.h"

#include "core/text.h"

#include <optional>

namespace backend::postal {
namespace {

/** @brief A postal code split into its forward sortation area and, when given, its local delivery unit. */
struct CanadianCode {
    std::string fsa;
    std::string ldu; // empty when only the area was given
};

// Canada Post never uses D, F, I, O, Q or U, and never starts a code with W or Z.
constexpr std::string_view kLetters = "ABCEGHJKLMNPRSTVWXYZ";
constexpr std::string_view kFirstLetters = "ABCEGHJKLMNPRSTVXY";

std::optional<CanadianCode> parseCanadianCode(std::string_view text) {
    std::string compact = core::asciiUpper(text);
    if (compact.size() == 7 && compact[3] == ' ')
        compact.erase(3, 1);
    if (compact.size() != 3 && compact.size() != 6)
        return std::nullopt;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        const bool ok =
            i % 2 == 1 ? (c >= '0' && c <= '9') : (i == 0 ? kFirstLetters : kLetters).find(c) != std::string_view::npos;
        if (!ok)
            return std::nullopt;
    }
    return CanadianCode{compact.substr(0, 3), compact.substr(3)};
}

} // namespace

core::Json caPostalCode(const ServiceRequest& request) {
    const auto code = parseCanadianCode(request.params.value("code", std::string()));
    if (!code)
        throw ServiceError(400,
                           "code must be a Canadian postal code or its first three characters, such as V6B 1A1 or V6B",
                           {{"valid_format", false}, {"valid", false}});
    const CaFsa* area = findCaFsa(code->fsa);
    if (!area)
        throw ServiceError(404, "The postal code area " + code->fsa + " is not in the sample data set",
                           {{"valid_format", true}, {"valid", false}});

    core::Json answer{{"valid_format", true}, {"valid", true}};
    if (!code->ldu.empty())
        answer["postal_code"] = code->fsa + " " + code->ldu;
    answer["fsa"] = area->fsa;
    answer["community"] = area->community;
    if (!area->area.empty())
        answer["area"] = area->area;
    answer["province"] = area->province;
    answer["province_name"] = caProvinceName(area->province);
    answer["time_zone"] = area->timeZone;
    // A zero as the second character marks a rural area.
    answer["urban"] = area->fsa[1] != '0';
    answer["latitude"] = area->latitude;
    answer["longitude"] = area->longitude;
    if (area->communityPopulation > 0) {
        answer["community_population"] = area->communityPopulation;
        answer["data_as_of"] = "2021 census";
    }
    if (!code->ldu.empty())
        answer["note"] =
            "The facts describe the area " + code->fsa + "; the local delivery unit " + code->ldu + " is not checked.";
    answer["source"] = kSource;
    return answer;
}

} // namespace backend::postal
