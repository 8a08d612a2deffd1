#include "checks.h"
#include "routes.h"

#include <array>

namespace backend::bn {
namespace {

/** @brief The EIN prefixes an IRS campus (or channel) assigns, as the IRS publishes them. */
struct CampusPrefixes {
    std::string_view campus;
    std::string_view prefixes; // two-digit prefixes joined by ","
};

// Some prefixes are shared by Philadelphia and the online application; both are named then.
constexpr auto kCampuses = std::to_array<CampusPrefixes>({
    {"Andover", "10,12"},
    {"Atlanta", "60,67"},
    {"Austin", "50,53"},
    {"Brookhaven", "01,02,03,04,05,06,11,13,14,16,21,22,23,25,34,51,52,54,55,56,57,58,59,65"},
    {"Cincinnati", "30,32,35,36,37,38,61"},
    {"Fresno", "15,24"},
    {"Kansas City", "40,44"},
    {"Memphis", "94,95"},
    {"Ogden", "80,90"},
    {"Philadelphia", "33,39,41,42,43,46,48,62,63,64,66,68,71,72,73,74,75,76,77,85,86,87,88,91,92,93,98,99"},
    {"Internet", "20,26,27,45,46,47,81,82,83,84,85,86,87,88"},
    {"Small Business Administration", "31"},
});

} // namespace

std::string campusOf(std::string_view prefix) {
    std::string campus;
    for (const CampusPrefixes& entry : kCampuses)
        for (std::size_t at = 0; at < entry.prefixes.size(); at += 3)
            if (entry.prefixes.substr(at, 2) == prefix) {
                if (!campus.empty())
                    campus += " or ";
                campus += entry.campus;
            }
    return campus;
}

core::Json usBusinessNumber(const ServiceRequest& request) {
    const std::string text = request.params.value("ein", std::string());
    std::string digits = text;
    if (text.size() == 10 && text[2] == '-')
        digits.erase(2, 1);
    if (digits.size() != 9 || !allDigits(digits))
        throw ServiceError(400, "ein must be nine digits, written 12-3456789 or 123456789",
                           {{"valid_format", false}, {"valid_prefix", false}});
    const std::string prefix = digits.substr(0, 2);
    const std::string campus = campusOf(prefix);
    core::Json answer{{"valid_format", true},
                      {"valid_prefix", !campus.empty()},
                      {"ein", prefix + "-" + digits.substr(2)},
                      {"prefix", prefix}};
    if (!campus.empty())
        answer["campus"] = campus;
    answer["note"] =
        "There is no public EIN register: the answer reports the format and the issuing campus of the prefix only.";
    answer["source"] = kSource;
    return answer;
}

} // namespace backend::bn
