#pragma once

#include "backend/services/calendar/date.h"

#include <optional>
#include <string_view>
#include <vector>

namespace backend::salestax {

/** @brief The sales-tax rates in force in one province or territory on one day (fractions). */
struct ProvinceRates {
    std::string_view code;
    double gst = 0;           // federal GST where there is no HST
    double hst = 0;           // harmonized rate (federal 5% included)
    double pst = 0;           // provincial sales tax (Manitoba's retail sales tax included)
    double qst = 0;           // Quebec sales tax
    std::string_view pstName; // "PST" or "RST"
};

inline constexpr double kGstRate = 0.05;
/** Version and effective date of the rate table: the latest change it holds. */
inline constexpr std::string_view kCaRateVersion = "CA-2025-04-01";
inline constexpr std::string_view kCaRatesEffective = "2025-04-01";
/** Transactions before this day are outside the table (its oldest rates start earlier, but nothing before is kept). */
inline constexpr std::string_view kCaRatesKeptFrom = "2024-01-01";

/** The rates of a province on a day, or none for an unknown code. */
[[nodiscard]] std::optional<ProvinceRates> provinceRates(std::string_view code, const calendar::Date& day);
[[nodiscard]] bool isHstProvince(std::string_view code);
[[nodiscard]] bool isPstProvince(std::string_view code);

} // namespace backend::salestax
