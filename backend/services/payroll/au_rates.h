#pragma once

#include "common.h"

#include <map>
#include <string>
#include <vector>

namespace backend::payroll {

/** @brief One row of a withholding scale: y = a·x − b for weekly earnings x below `below`. */
struct AuCoefficient {
    double below;
    double a;
    double b;
};
using AuScale = std::vector<AuCoefficient>;

/** @brief A band of the scheme used until 2024-25: its rate applies to the whole repayment income. */
struct AuHelpBand {
    double from;
    double rate;
};

/**
 * @brief Repayment on repayment income: nothing to the threshold, marginal rates, then a share of all income.
 * Until 2024-25 the income fell in one of `bands` instead, whose rate applied to all of it.
 */
struct AuHelpSchedule {
    double threshold;
    double firstRate;
    double secondFrom;
    double secondRate;
    double wholeIncomeFrom;
    double wholeIncomeRate;
    std::vector<AuHelpBand> bands; // ascending; empty from 2025-26
};

struct AuMedicareLevy {
    double rate;
    double phaseInRate;
    double singleThreshold;
    double familyThreshold;
    double perDependant;
    double seniorThreshold;
};

/** @brief Low income tax offset: a maximum withdrawn in two steps. */
struct AuLowIncomeOffset {
    double max;
    double firstFrom;
    double firstRate;
    double secondFrom;
    double secondRate;
};

struct AuPayrollTax {
    double rate;
    double annualThreshold;
};

/** @brief Every Australian payroll table of one financial year. */
struct AuYearRates {
    std::string financialYear; // "2025-26"
    std::string effectiveDate;
    std::string version;
    AuScale scale1; // tax-free threshold not claimed
    AuScale scale2; // tax-free threshold claimed
    AuScale scale3; // foreign resident
    AuScale scale5; // full Medicare exemption
    AuScale scale6; // half Medicare exemption
    double noTfnResidentRate;
    double noTfnForeignRate;
    Schedule workingHoliday; // on the year's cumulative earnings
    Schedule residentRates;  // income tax rates, without the levy
    AuLowIncomeOffset lowIncomeOffset;
    AuMedicareLevy medicare;
    AuHelpSchedule help;
    double superGuaranteeRate;
    double maxContributionBaseQuarter;
    std::map<std::string, AuPayrollTax> payrollTax; // by state code
    std::vector<std::string> estimates;
};

[[nodiscard]] const AuYearRates* auRatesFor(const std::string& financialYear);
[[nodiscard]] std::vector<std::string> auFinancialYears();

} // namespace backend::payroll
