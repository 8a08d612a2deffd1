#include "us.h"

#include <algorithm>

namespace backend::payroll {

namespace {

Schedule halved(const Schedule& brackets) {
    Schedule half = brackets;
    for (Bracket& band : half)
        band.upTo /= 2;
    return half;
}

} // namespace

UsFederalWithholding usRegularWithholding(const UsYearRates& rates, const UsW4& w4, double gross, int periods) {
    // Nonresident aliens withhold as single, whatever box they ticked.
    std::string status = w4.nonresidentAlien ? "single" : w4.filingStatus;
    if (w4.pre2020 && status == "head_of_household")
        status = "single";
    const UsFilingStatusTax& table = rates.statuses.at(status);
    const double annual = gross * periods;

    UsFederalWithholding out;
    double yearly = 0;
    if (w4.pre2020) {
        const double addition = w4.nonresidentAlien ? rates.nonresidentAdditionPre2020 : 0;
        out.adjustedAnnualWage = std::max(0.0, annual + addition - w4.allowances * rates.allowanceValue);
        yearly = progressiveTax(
            std::max(0.0, out.adjustedAnnualWage - (table.standardDeduction - table.w4StandardAdjustment)),
            table.brackets);
        out.method = "Percentage method, Form W-4 from 2019 or earlier";
    } else {
        const double addition = w4.nonresidentAlien ? rates.nonresidentAddition : 0;
        const double lineG = w4.step2 ? 0 : table.w4StandardAdjustment;
        out.adjustedAnnualWage = std::max(0.0, annual + addition + w4.otherIncome - w4.deductions - lineG);
        // The step 2 tables put half the standard deduction and half of each bracket on each job.
        yearly = w4.step2 ? progressiveTax(std::max(0.0, out.adjustedAnnualWage - table.standardDeduction / 2),
                                           halved(table.brackets))
                          : progressiveTax(std::max(0.0, out.adjustedAnnualWage - (table.standardDeduction - lineG)),
                                           table.brackets);
        out.method = w4.step2 ? "Percentage method, 2020 or later Form W-4, step 2 checked"
                              : "Percentage method, 2020 or later Form W-4";
    }
    double perPay = yearly / periods;
    if (!w4.pre2020)
        perPay = std::max(0.0, perPay - w4.dependentsAmount / periods);
    out.amount = roundCents(perPay + w4.extraWithholding);
    out.adjustedAnnualWage = roundCents(out.adjustedAnnualWage);
    return out;
}

double usSupplementalWithholding(const UsYearRates& rates, double gross, double supplementalBefore) {
    const double above =
        std::max(0.0, supplementalBefore + gross - std::max(supplementalBefore, rates.supplementalHighFrom));
    return roundCents(rates.supplementalRate * (gross - above) + rates.supplementalHighRate * above);
}

} // namespace backend::payroll
