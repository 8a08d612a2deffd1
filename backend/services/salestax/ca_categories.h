#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace backend::salestax {

enum class Treatment { taxable, zeroRated, exempt };

/** "taxable", "zero_rated" or "exempt". */
[[nodiscard]] std::string_view treatmentCode(Treatment treatment);

/** @brief A rule beyond the plain rates that a category brings. */
enum class CaSpecial {
    none,
    smallMeal,      // Ontario rebates the provincial part of HST on food and drink of $4 or less
    privateSale,    // no GST/HST; the province taxes the buyer at registration
    bcVehicleTiers, // British Columbia's passenger-vehicle PST rises with the price
};

/** @brief One tax category of the calculate-tax list with its federal and provincial treatment. */
struct CaCategory {
    std::string_view code;
    std::string_view label;
    Treatment gstHst;
    /** HST provinces that rebate the provincial part at the point of sale ("ON NS PE"). */
    std::string_view hstRebate;
    /** PST exceptions as "BC=0 SK=0.10" (rate per province, 0 = not charged); "*=0" none anywhere; "" general rate. */
    std::string_view pst;
    Treatment qst;
    CaSpecial special = CaSpecial::none;
    /** Price above which the federal luxury tax applies (0 = never). */
    double luxuryThreshold = 0;
    /** Relieved of GST/HST from 2024-12-14 to 2025-02-15. */
    bool gstBreak = false;
};

/** The 41 categories in drop-down order. */
[[nodiscard]] const std::vector<CaCategory>& caCategories();
[[nodiscard]] const CaCategory* findCaCategory(std::string_view code);
/** The PST rate of a category in a PST province (BC, SK, MB) whose general rate is given. */
[[nodiscard]] double categoryPstRate(const CaCategory& category, std::string_view province, double generalRate);
[[nodiscard]] bool rebatesHst(const CaCategory& category, std::string_view province);
/** A short wording of the provincial treatment (at most 48 characters, for list display). */
[[nodiscard]] std::string provincialSummary(const CaCategory& category);

} // namespace backend::salestax
