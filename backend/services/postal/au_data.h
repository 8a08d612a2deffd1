#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace backend::postal {

/** @brief One postcode of the sample set with the suburbs and localities it serves. */
struct AuPostcode {
    std::string_view postcode; // four digits
    std::string_view state;    // "NSW", "VIC", …
    std::string_view suburbs;  // names joined by ";", in alphabetical order
    std::string_view timeZone; // IANA name
    double latitude;
    double longitude;
};

/** @brief A suburb of the sample set and the postcode that serves it. */
struct AuSuburbMatch {
    std::string suburb;
    const AuPostcode* record;
};

/** Every postcode of the sample set, in postcode order. */
[[nodiscard]] std::span<const AuPostcode> auPostcodes();

/** The record of this four-digit postcode, or null when the sample set does not hold it. */
[[nodiscard]] const AuPostcode* findAuPostcode(std::string_view postcode);

/** The suburb names of a record, in their stored order. */
[[nodiscard]] std::vector<std::string> auSuburbs(const AuPostcode& record);

/** Every suburb whose name equals the text, letter case aside, with its postcode; in postcode order. */
[[nodiscard]] std::vector<AuSuburbMatch> findAuSuburb(std::string_view suburb);

/** "New South Wales" for "NSW"; empty for a code that is no state or territory. */
[[nodiscard]] std::string_view auStateName(std::string_view code);

/** The state or territory that Australia Post allocates a four-digit postcode to; empty when none. */
[[nodiscard]] std::string_view auStateOfPostcode(std::string_view postcode);

} // namespace backend::postal
