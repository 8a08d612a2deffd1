#include "routes.h"
#include "us_data.h"

#include <algorithm>

namespace backend::postal {
namespace {

bool allDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

core::Json usPostalCode(const ServiceRequest& request) {
    const std::string text = request.params.value("zip", std::string());
    const bool plain = text.size() == 5;
    const bool plus4 = text.size() == 10 && text[5] == '-' && allDigits(text.substr(6));
    if (!(plain || plus4) || !allDigits(text.substr(0, 5)))
        throw ServiceError(400, "zip must be a five-digit ZIP code such as 90210, or a ZIP+4 such as 90210-1234",
                           {{"valid_format", false}, {"valid", false}});
    const std::string zip = text.substr(0, 5);
    const UsZip* record = findUsZip(zip);
    if (!record)
        throw ServiceError(404, "The ZIP code " + zip + " is not in the sample data set",
                           {{"valid_format", true}, {"valid", false}});

    core::Json answer{{"valid_format", true}, {"valid", true}, {"zip", record->zip}};
    if (plus4)
        answer["plus4"] = text.substr(6);
    answer["place"] = record->place;
    answer["state"] = record->state;
    answer["state_name"] = usStateName(record->state);
    answer["county"] = record->county;
    answer["latitude"] = record->latitude;
    answer["longitude"] = record->longitude;
    answer["time_zone"] = record->timeZone;
    if (record->placePopulation > 0) {
        answer["place_population"] = record->placePopulation;
        answer["data_as_of"] = "2020 census";
    }
    if (plus4)
        answer["note"] = "The facts are those of the five-digit ZIP code; the +4 part is not checked.";
    answer["source"] = kSource;
    return answer;
}

} // namespace backend::postal
