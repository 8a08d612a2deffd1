#include "au.h"

#include <algorithm>
#include <cmath>

namespace backend::payroll {

double auWeeklyEquivalent(AuFrequency frequency, double gross) {
    switch (frequency) {
    case AuFrequency::weekly:
        return std::floor(gross + 1e-9);
    case AuFrequency::fortnightly:
        return std::floor(gross / 2 + 1e-9);
    case AuFrequency::monthly: {
        // A monthly pay ending in 33 cents gets one more cent first, so thirds of a dollar come out even.
        const long cents = std::lround(gross * 100);
        const double adjusted = cents % 100 == 33 ? gross + 0.01 : gross;
        return std::floor(adjusted * 3 / 13 + 1e-9);
    }
    }
    return 0;
}

double auFromWeekly(AuFrequency frequency, double weekly) {
    switch (frequency) {
    case AuFrequency::weekly:
        return weekly;
    case AuFrequency::fortnightly:
        return weekly * 2;
    case AuFrequency::monthly:
        return roundDollars(weekly * 13 / 3);
    }
    return 0;
}

double auScaleWithholding(const AuScale& scale, AuFrequency frequency, double gross) {
    const double x = auWeeklyEquivalent(frequency, gross) + 0.99;
    const auto row = std::find_if(scale.begin(), scale.end(), [x](const AuCoefficient& c) { return x < c.below; });
    if (row == scale.end())
        return 0;
    return auFromWeekly(frequency, roundDollars(std::max(0.0, row->a * x - row->b)));
}

double auHelpRepayment(const AuHelpSchedule& help, double income) {
    if (!help.bands.empty()) {
        const auto above = std::find_if(help.bands.rbegin(), help.bands.rend(),
                                        [income](const AuHelpBand& band) { return income >= band.from; });
        return above == help.bands.rend() ? 0 : above->rate * income;
    }
    if (income <= help.threshold)
        return 0;
    if (income >= help.wholeIncomeFrom)
        return help.wholeIncomeRate * income;
    if (income <= help.secondFrom)
        return help.firstRate * (income - help.threshold);
    return help.firstRate * (help.secondFrom - help.threshold) + help.secondRate * (income - help.secondFrom);
}

double auHelpWithholding(const AuHelpSchedule& help, AuFrequency frequency, double gross) {
    const double weekly = auWeeklyEquivalent(frequency, gross) + 0.99;
    return auFromWeekly(frequency, roundDollars(auHelpRepayment(help, weekly * 52) / 52));
}

double auMedicareLevy(const AuMedicareLevy& levy, double taxableIncome, double threshold) {
    return std::min(levy.rate * taxableIncome, levy.phaseInRate * std::max(0.0, taxableIncome - threshold));
}

double auWorkingHolidayWithholding(const Schedule& rates, double earnedBefore, double gross) {
    const double tax = progressiveTax(earnedBefore + gross, rates) - progressiveTax(earnedBefore, rates);
    return std::floor(tax + 1e-9);
}

double auWorkingHolidayEarnings(const Schedule& rates, double withheld) {
    double lower = 0;
    double taxBelow = 0;
    for (const Bracket& band : rates) {
        const double bandTax = (band.upTo - lower) * band.rate;
        if (withheld <= taxBelow + bandTax || band.upTo == kNoLimit)
            return lower + (withheld - taxBelow) / band.rate;
        taxBelow += bandTax;
        lower = band.upTo;
    }
    return lower;
}

double auResidentAnnualTax(const AuYearRates& rates, double income) {
    const AuLowIncomeOffset& lito = rates.lowIncomeOffset;
    const double offset = std::max(
        0.0, lito.max - lito.firstRate * std::clamp(income - lito.firstFrom, 0.0, lito.secondFrom - lito.firstFrom) -
                 lito.secondRate * std::max(0.0, income - lito.secondFrom));
    const double tax = std::max(0.0, progressiveTax(income, rates.residentRates) - offset);
    return tax + auMedicareLevy(rates.medicare, income, rates.medicare.singleThreshold);
}

} // namespace backend::payroll
