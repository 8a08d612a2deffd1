#pragma once

#include "au_rates.h"
#include "backend/services/service.h"

namespace backend::payroll {

/** The "au-payroll" route: PAYG withholding, HELP, Medicare estimate, super and employer cost. */
[[nodiscard]] core::Json auPayroll(const ServiceRequest& request);

enum class AuFrequency { weekly, fortnightly, monthly };

/** Whole weekly earnings the ATO formulas start from for a pay of this frequency. */
[[nodiscard]] double auWeeklyEquivalent(AuFrequency frequency, double gross);
/** A weekly whole-dollar amount brought back to the pay's frequency. */
[[nodiscard]] double auFromWeekly(AuFrequency frequency, double weekly);
/** Withholding of one pay by a Schedule 1 scale (y = a·x − b on the weekly equivalent). */
[[nodiscard]] double auScaleWithholding(const AuScale& scale, AuFrequency frequency, double gross);
/** The HELP part of one pay, on its weekly equivalent taken to a year. */
[[nodiscard]] double auHelpWithholding(const AuHelpSchedule& help, AuFrequency frequency, double gross);
[[nodiscard]] double auHelpRepayment(const AuHelpSchedule& help, double repaymentIncome);
/** Medicare levy with its low-income phase-in above `threshold`. */
[[nodiscard]] double auMedicareLevy(const AuMedicareLevy& levy, double taxableIncome, double threshold);
/** Working holiday maker withholding of a pay, after `earnedBefore` this year. */
[[nodiscard]] double auWorkingHolidayWithholding(const Schedule& rates, double earnedBefore, double gross);
/** The earnings this year that a working holiday maker's tax withheld so far stands for. */
[[nodiscard]] double auWorkingHolidayEarnings(const Schedule& rates, double withheld);
/** A resident's year: income tax less the low income offset, plus the Medicare levy. */
[[nodiscard]] double auResidentAnnualTax(const AuYearRates& rates, double taxableIncome);

} // namespace backend::payroll
