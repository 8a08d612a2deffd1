#include "ca.h"

#include <algorithm>

namespace backend::payroll {

namespace {

double pensionRate(const CaContributionRates& rates, bool quebec) {
    return quebec ? rates.qppRate : rates.cppRate;
}
double eiRate(const CaContributionRates& rates, bool quebec) {
    return quebec ? rates.eiRateQuebec : rates.eiRate;
}
double remaining(double maximum, double paid) {
    return std::max(0.0, maximum - paid);
}

} // namespace

CaMaximums caMaximums(const CaContributionRates& rates, bool quebec) {
    const double rate = pensionRate(rates, quebec);
    return {
        .pension = roundCents(rate * (rates.ympe - rates.pensionExemption)),
        .pension2 = roundCents(rates.secondRate * (rates.yampe - rates.ympe)),
        .ei = roundCents(eiRate(rates, quebec) * rates.eiMaxInsurable),
        .qpip = quebec ? roundCents(rates.qpipRate * rates.qpipMaxInsurable) : 0.0,
        // The first additional contribution is one point of the rate, on both plans.
        .pensionBaseShare = (rate - 0.01) / rate,
    };
}

CaContributions caAnnualContributions(const CaContributionRates& rates, bool quebec, double annualGross) {
    const CaMaximums max = caMaximums(rates, quebec);
    const double pensionable = std::min(annualGross, rates.ympe) - rates.pensionExemption;
    return {
        .pension = roundCents(std::clamp(pensionRate(rates, quebec) * pensionable, 0.0, max.pension)),
        .pension2 = roundCents(rates.secondRate * std::clamp(annualGross - rates.ympe, 0.0, rates.yampe - rates.ympe)),
        .ei = roundCents(eiRate(rates, quebec) * std::min(annualGross, rates.eiMaxInsurable)),
        .qpip = quebec ? roundCents(rates.qpipRate * std::min(annualGross, rates.qpipMaxInsurable)) : 0.0,
    };
}

CaContributions caPeriodContributions(const CaContributionRates& rates, bool quebec, double gross, int periods,
                                      const CaYearToDate& ytd) {
    const CaMaximums max = caMaximums(rates, quebec);
    const double pension = pensionRate(rates, quebec) * (gross - rates.pensionExemption / periods);
    // CPP2 is due on the slice of this year's earnings, counted with this pay, between the two ceilings.
    const double secondSlice =
        std::max(0.0, std::min(ytd.gross + gross, rates.yampe) - std::max(ytd.gross, rates.ympe));
    return {
        .pension = roundCents(std::clamp(pension, 0.0, remaining(max.pension, ytd.pension))),
        .pension2 = roundCents(std::min(rates.secondRate * secondSlice, remaining(max.pension2, ytd.pension2))),
        .ei = roundCents(std::min(eiRate(rates, quebec) * gross, remaining(max.ei, ytd.ei))),
        .qpip = quebec ? roundCents(std::min(rates.qpipRate * gross, remaining(max.qpip, ytd.qpip))) : 0.0,
    };
}

} // namespace backend::payroll
