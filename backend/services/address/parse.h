#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend::address {

/** @brief The parts of a one-line Canadian address as written; missing parts are empty. */
struct ParsedAddress {
    std::string unit;
    std::string streetNumber;
    std::string street;
    std::string city;
    std::string province;   // two-letter code, upper case
    std::string postalCode; // as found, not yet checked
};

/**
 * Splits "number street, city, PROV A1A 1A1" into its parts. Line breaks count as commas; the
 * province may be its code or its name; a unit may lead the street ("5-100 Main St", "Unit 5, …").
 */
[[nodiscard]] ParsedAddress parseAddress(std::string_view text);

/** The street line in Canada Post's style: upper case, common street types abbreviated. */
[[nodiscard]] std::string canadaPostStreet(const ParsedAddress& address);

} // namespace backend::address
