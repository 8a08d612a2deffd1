#pragma once

#include <string_view>

namespace backend::salestax {

/** @brief The combined destination rate of one five-digit ZIP, split by taxing level (fractions). */
struct ZipRate {
    std::string_view zip;
    std::string_view place;
    std::string_view county;
    std::string_view state;
    double stateRate;
    double countyRate;
    double cityRate;
    double districtRate; // transit and special districts
};

inline constexpr std::string_view kUsRateVersion = "US-SST-SAMPLE-2025-01-01";
inline constexpr std::string_view kUsRatesEffective = "2025-01-01";

/** The sample rate of a ZIP, or null when the table does not hold it. */
[[nodiscard]] const ZipRate* findZipRate(std::string_view zip);
/** "member" or "associate member" of the Streamlined Sales and Use Tax Agreement. */
[[nodiscard]] std::string_view streamlinedStatus(std::string_view state);

} // namespace backend::salestax
