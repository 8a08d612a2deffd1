#include "us_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace backend::payroll {

namespace {

std::string percentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%g%%", percent);
    return text;
}

double standardDeduction(const UsStateRules& rules, const std::string& status) {
    if (status == "married")
        return rules.standardMarried;
    if (status == "head_of_household")
        return rules.standardHeadOfHousehold;
    return rules.standardSingle;
}

} // namespace

void checkStateRatePercent(const UsStateRules& rules, double percent) {
    if (!rules.electedRate)
        return;
    const double steps = percent * 2;
    if (percent > 3.5 || std::fabs(steps - std::round(steps)) > 1e-9)
        refuse("state_rate_percent for Arizona must be 0.5 to 3.5 in half-percent steps (or 0).");
}

UsStateWithholding usStateWithholding(const UsStateInput& input, double gross, int periods) {
    const UsStateRules& rules = *input.rules;
    if (rules.electedRate) {
        const double percent = input.ratePercent.value_or(kArizonaDefaultPercent);
        return {roundCents(gross * percent / 100 + input.extraWithholding),
                "Arizona elected rate of " + percentText(percent) + " of gross wages"};
    }
    if (rules.single.empty())
        return {0, "No state income tax on wages"};

    const double annual = gross * periods;
    const double taxable = std::max(0.0, annual - standardDeduction(rules, input.filingStatus) -
                                             input.allowances * rules.exemptionPerAllowance);
    const Schedule& brackets = input.filingStatus == "married" ? rules.married : rules.single;
    double yearly = input.ratePercent ? taxable * *input.ratePercent / 100 : progressiveTax(taxable, brackets);
    yearly = std::max(0.0, yearly - input.allowances * rules.creditPerAllowance);

    std::string method;
    if (input.ratePercent)
        method = "Rate override of " + percentText(*input.ratePercent) + " after the state's deductions";
    else if (brackets.size() == 1)
        method = "Flat " + percentText(brackets.front().rate * 100) + " after the state's deductions";
    else
        method = "State brackets on the annualised wage (an approximation of the state's own formula)";
    return {roundCents(yearly / periods + input.extraWithholding), method};
}

std::vector<std::pair<std::string, double>> usStateContributions(const UsStateRules& rules, double ssWageBase,
                                                                 double gross, double ytdWages, int periods) {
    std::vector<std::pair<std::string, double>> out;
    for (const UsStateContribution& c : rules.contributions) {
        const double cap = c.wageCap == kSocialSecurityCap ? ssWageBase : c.wageCap;
        const double base = cap > 0 ? std::min(gross, std::max(0.0, cap - ytdWages)) : gross;
        double amount = c.rate * base;
        if (c.maxPerYear > 0)
            amount = std::min(amount, c.maxPerYear / periods);
        out.emplace_back(c.key, roundCents(amount));
    }
    return out;
}

} // namespace backend::payroll
