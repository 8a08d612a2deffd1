#pragma once

#include <span>
#include <string_view>

namespace backend::postal {

/** @brief One five-digit ZIP code of the sample set. */
struct UsZip {
    std::string_view zip;
    std::string_view place;    // the city or town the ZIP's post office names
    std::string_view state;    // two-letter code
    std::string_view county;   // county or county equivalent (parish, borough, independent city)
    std::string_view timeZone; // IANA name
    double latitude;
    double longitude;
    int placePopulation; // approximate 2020 census count of the place; 0 when not held
};

/** Every ZIP of the sample set, in ZIP order. */
[[nodiscard]] std::span<const UsZip> usZips();

/** The record of this five-digit ZIP, or null when the sample set does not hold it. */
[[nodiscard]] const UsZip* findUsZip(std::string_view zip);

/** "California" for "CA"; empty for a code that is no state or the District of Columbia. */
[[nodiscard]] std::string_view usStateName(std::string_view code);

} // namespace backend::postal
