#pragma once

#include "backend/services/service.h"
#include "us_rates.h"

#include <string>

namespace backend::payroll {

/** The "us-payroll" route: federal and state withholding, FICA, FUTA/SUTA, net pay and employer cost. */
[[nodiscard]] core::Json usPayroll(const ServiceRequest& request);

/** @brief What a Form W-4 and the pay tell the federal percentage method. */
struct UsW4 {
    std::string filingStatus = "single";
    bool pre2020 = false;
    bool step2 = false;
    bool nonresidentAlien = false;
    double dependentsAmount = 0; // step 3, yearly
    double otherIncome = 0;      // step 4a, yearly
    double deductions = 0;       // step 4b, yearly
    double extraWithholding = 0; // step 4c, per pay
    int allowances = 0;          // 2019 or earlier form
};

/** @brief Federal withholding of one regular pay, with the adjusted annual wage it came from. */
struct UsFederalWithholding {
    double amount = 0;
    double adjustedAnnualWage = 0;
    std::string method;
};

/** Pub 15-T percentage method for automated payroll (Worksheet 1A, or 1B for a 2019 or earlier W-4). */
[[nodiscard]] UsFederalWithholding usRegularWithholding(const UsYearRates& rates, const UsW4& w4, double gross,
                                                        int periods);
/** Flat supplemental rate, the top rate on the part of the year's supplemental wages above $1 million. */
[[nodiscard]] double usSupplementalWithholding(const UsYearRates& rates, double gross, double supplementalBefore);

} // namespace backend::payroll
