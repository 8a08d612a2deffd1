#pragma once

#include <span>
#include <string_view>

namespace backend::postal {

/** @brief One forward sortation area (the first three characters of a postal code) of the sample set. */
struct CaFsa {
    std::string_view fsa;
    std::string_view province;  // two-letter code
    std::string_view community; // the municipality the area belongs to, or the main one it serves
    std::string_view area;      // the part of the community, or the region a rural area covers; may be empty
    std::string_view timeZone;  // IANA name
    double latitude;
    double longitude;
    int communityPopulation; // approximate 2021 census count of the community; 0 when not held
};

/** Every area of the sample set, ordered by FSA. */
[[nodiscard]] std::span<const CaFsa> caFsas();

/** The area with this upper-case FSA, or null when the sample set does not hold it. */
[[nodiscard]] const CaFsa* findCaFsa(std::string_view fsa);

/** "British Columbia" for "BC"; empty for a code that is no province or territory. */
[[nodiscard]] std::string_view caProvinceName(std::string_view code);

} // namespace backend::postal
