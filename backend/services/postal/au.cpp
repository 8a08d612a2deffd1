#include "au_data.h"
#include "routes.h"

#include "core/text.h"

#include <algorithm>

namespace backend::postal {
namespace {

bool isPostcode(std::string_view text) {
    return text.size() == 4 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/** The name with its runs of spaces collapsed, or empty when it cannot be a place name. */
std::string placeName(std::string_view text) {
    std::string name;
    bool hasLetter = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
        if (!letter && c != ' ' && c != '-' && c != '\'' && c != '.')
            return {};
        hasLetter = hasLetter || letter;
        if (c != ' ' || (!name.empty() && name.back() != ' '))
            name += c;
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return hasLetter && name.size() <= 60 ? name : std::string();
}

core::Json bySuburb(const std::string& suburb) {
    const auto matches = findAuSuburb(suburb);
    if (matches.empty())
        throw ServiceError(404, "No suburb named " + suburb + " is in the sample data set",
                           {{"valid", false}, {"matches", core::Json::array()}});
    core::Json list = core::Json::array();
    for (const AuSuburbMatch& match : matches)
        list.push_back(
            {{"suburb", match.suburb}, {"postcode", match.record->postcode}, {"state", match.record->state}});
    return {{"valid", true},
            {"suburb", matches.front().suburb},
            {"match_count", matches.size()},
            {"matches", std::move(list)},
            {"source", kSource}};
}

core::Json byPostcode(const std::string& postcode, const std::string& suburb) {
    const AuPostcode* record = findAuPostcode(postcode);
    if (!record) {
        core::Json extra{{"valid_format", true}, {"valid", false}};
        if (const auto state = auStateOfPostcode(postcode); !state.empty())
            extra["state"] = state;
        throw ServiceError(404, "The postcode " + postcode + " is not in the sample data set", std::move(extra));
    }
    const std::vector<std::string> suburbs = auSuburbs(*record);
    core::Json answer{{"valid_format", true},
                      {"valid", true},
                      {"postcode", record->postcode},
                      {"state", record->state},
                      {"state_name", auStateName(record->state)},
                      {"suburbs", suburbs}};
    if (!suburb.empty()) {
        const auto found = std::ranges::find_if(
            suburbs, [&](const std::string& name) { return core::asciiLower(name) == core::asciiLower(suburb); });
        answer["suburb"] = found == suburbs.end() ? suburb : *found;
        answer["suburb_in_postcode"] = found != suburbs.end();
    }
    answer["latitude"] = record->latitude;
    answer["longitude"] = record->longitude;
    answer["time_zone"] = record->timeZone;
    answer["source"] = kSource;
    return answer;
}

} // namespace

core::Json auPostalCode(const ServiceRequest& request) {
    const std::string postcode = request.params.value("postcode", std::string());
    const std::string suburbText = request.params.value("suburb", std::string());
    if (postcode.empty() && suburbText.empty())
        throw ServiceError(400, "Give a postcode or a suburb");
    if (!postcode.empty() && !isPostcode(postcode))
        throw ServiceError(400, "postcode must be four digits, such as 2000",
                           {{"valid_format", false}, {"valid", false}});
    const std::string suburb = placeName(suburbText);
    if (!suburbText.empty() && suburb.empty())
        throw ServiceError(400, "suburb must be a place name of letters, spaces, hyphens and apostrophes",
                           {{"valid", false}});
    return postcode.empty() ? bySuburb(suburb) : byPostcode(postcode, suburb);
}

} // namespace backend::postal
