#pragma once

#include "backend/services/service.h"
#include "ca_rates.h"

#include <string>

namespace backend::payroll {

/** The "payroll" route: Canadian deductions, net pay and employer cost. */
[[nodiscard]] core::Json caPayroll(const ServiceRequest& request);

/** @brief Employee contributions of one period or one year; Quebec's are QPP/QPP2 and QPIP. */
struct CaContributions {
    double pension = 0;  // CPP or QPP
    double pension2 = 0; // CPP2 or QPP2
    double ei = 0;
    double qpip = 0;
};

/** @brief What was already paid this year before the period. */
struct CaYearToDate {
    double gross = 0;
    double pension = 0;
    double pension2 = 0;
    double ei = 0;
    double qpip = 0;
};

/** @brief The yearly ceilings that follow from a year's rates. */
struct CaMaximums {
    double pension;
    double pension2;
    double ei;
    double qpip;
    double pensionBaseShare; // the part of CPP/QPP that earns a credit; the rest is deducted
};
[[nodiscard]] CaMaximums caMaximums(const CaContributionRates& rates, bool quebec);

[[nodiscard]] CaContributions caAnnualContributions(const CaContributionRates& rates, bool quebec, double annualGross);
[[nodiscard]] CaContributions caPeriodContributions(const CaContributionRates& rates, bool quebec, double gross,
                                                    int periods, const CaYearToDate& ytd);

/** @brief The yearly figures income tax is worked out from. */
struct CaTaxBase {
    double employmentIncome = 0;  // annual gross
    double taxableIncome = 0;     // after the CPP/QPP enhanced deduction
    double pensionCreditBase = 0; // base CPP/QPP contributions that earn a credit
    double eiCreditBase = 0;
    double qpipCreditBase = 0;
};

/** @brief Annual income tax with the parts worth showing. */
struct CaIncomeTax {
    double federal = 0;
    double provincial = 0;
    double federalBpa = 0;
    double provincialBpa = 0;
    double quebecAbatement = 0;
    double ontarioSurtax = 0;
    double ontarioHealthPremium = 0;
    double provincialReduction = 0; // Ontario tax reduction or BC low-income reduction
};
[[nodiscard]] CaIncomeTax caAnnualIncomeTax(const CaYearRates& rates, const std::string& province,
                                            const CaTaxBase& base);

} // namespace backend::payroll
