#include "us_rates.h"

#include <algorithm>

namespace backend::payroll {

namespace {

Schedule federalBrackets(double b10, double b12, double b22, double b24, double b32, double b35) {
    return {{b10, 0.10}, {b12, 0.12}, {b22, 0.22}, {b24, 0.24}, {b32, 0.32}, {b35, 0.35}, {kNoLimit, 0.37}};
}

// 2025: Pub 15-T (2025) — brackets of Rev. Proc. 2024-40 and the standard deductions the 2025
// withholding tables were built on; Social Security wage base $176,100.
UsYearRates rates2025() {
    return {
        .year = 2025,
        .effectiveDate = "2025-01-01",
        .version = "us-2025.1",
        .statuses =
            {
                {"single", {federalBrackets(11925, 48475, 103350, 197300, 250525, 626350), 15000, 8600}},
                {"married", {federalBrackets(23850, 96950, 206700, 394600, 501050, 751600), 30000, 12900}},
                {"head_of_household", {federalBrackets(17000, 64850, 103350, 197300, 250500, 626350), 22500, 8600}},
            },
        .allowanceValue = 4300,
        .nonresidentAddition = 15000,
        .nonresidentAdditionPre2020 = 10700,
        .supplementalRate = 0.22,
        .supplementalHighRate = 0.37,
        .supplementalHighFrom = 1000000,
        .socialSecurityRate = 0.062,
        .socialSecurityWageBase = 176100,
        .medicareRate = 0.0145,
        .additionalMedicareRate = 0.009,
        .additionalMedicareFrom = 200000,
        .futaNetRate = 0.006,
        .futaWageBase = 7000,
        .futaCreditReduction = {{"CA", 1.2}},
        .futaCreditReductionNote = "",
        .nonresidentNote = "The nonresident alien addition is taken as the single standard deduction (less one "
                           "$4,300 allowance for a 2019 or earlier Form W-4).",
        .estimates = {},
    };
}

// 2026: brackets and standard deductions of Rev. Proc. 2025-32 (after the 2025 reconciliation
// act), Social Security wage base $184,500.
UsYearRates rates2026() {
    UsYearRates r = rates2025();
    r.year = 2026;
    r.effectiveDate = "2026-01-01";
    r.version = "us-2026.1";
    r.statuses = {
        {"single", {federalBrackets(12400, 50400, 105700, 201775, 256225, 640600), 16100, 8600}},
        {"married", {federalBrackets(24800, 100800, 211400, 403550, 512450, 768700), 32200, 12900}},
        {"head_of_household", {federalBrackets(17700, 67450, 105700, 201750, 256200, 640600), 24150, 8600}},
    };
    r.nonresidentAddition = 16100;
    r.nonresidentAdditionPre2020 = 11800;
    r.socialSecurityWageBase = 184500;
    // California's loan was still unpaid, so its credit reduction steps up another 0.3 point.
    r.futaCreditReduction = {{"CA", 1.5}};
    r.futaCreditReductionNote = "The 2026 FUTA credit reduction for California (1.5%) is projected from its yearly "
                                "0.3-point step.";
    r.estimates = {"The 2026 Form W-4 line 1g amounts ($12,900 / $8,600) are taken as unchanged."};
    return r;
}

const std::vector<UsYearRates>& allRates() {
    static const std::vector<UsYearRates> rates{rates2025(), rates2026()};
    return rates;
}

} // namespace

const UsYearRates* usRatesFor(int year) {
    const auto& rates = allRates();
    const auto it = std::find_if(rates.begin(), rates.end(), [year](const UsYearRates& r) { return r.year == year; });
    return it == rates.end() ? nullptr : &*it;
}

std::vector<int> usRateYears() {
    std::vector<int> years;
    for (const UsYearRates& r : allRates())
        years.push_back(r.year);
    return years;
}

} // namespace backend::payroll
