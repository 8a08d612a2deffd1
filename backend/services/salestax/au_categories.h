#pragma once

#include "classifier.h"

#include <string_view>
#include <vector>

namespace backend::salestax {

/** @brief One Australian GST category: its treatment and typical supplies. */
struct AuCategory {
    std::string_view code;
    std::string_view label;
    std::string_view treatment; // "taxable", "gst_free" or "input_taxed"
    std::string_view examples;  // a short list in words (at most 48 characters, for list display)
};

inline constexpr double kAuGstRate = 0.10;
inline constexpr std::string_view kAuRateVersion = "AU-GST-10-2000-07-01";
inline constexpr std::string_view kAuRateEffective = "2000-07-01";

[[nodiscard]] const std::vector<AuCategory>& auCategories();
[[nodiscard]] const AuCategory* findAuCategory(std::string_view code);
[[nodiscard]] const std::vector<KeywordRule>& auKeywordRules();
/** The GST rate of a treatment: 10% for taxable supplies, 0 otherwise. */
[[nodiscard]] double auGstRate(std::string_view treatment);
/** GST-free and taxable supplies give input tax credits for their costs; input-taxed ones do not. */
[[nodiscard]] bool auInputTaxCredits(std::string_view treatment);

} // namespace backend::salestax
