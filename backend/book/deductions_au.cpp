#include "deductions.h"

#include "backend/services/payroll/au.h"
#include "records.h"

#include <algorithm>
#include <map>

namespace backend::book {

namespace {

const std::vector<std::pair<int, std::string>> kFrequencies{{52, "weekly"}, {26, "fortnightly"}, {12, "monthly"}};

std::string residencyOf(const core::Json& employee) {
    static const std::map<std::string, std::string> kEngineResidency{
        {"resident", "resident"}, {"foreign", "non-resident"}, {"whm", "working-holiday"}};
    const auto it = kEngineResidency.find(textAt(employee, "residency"));
    return it == kEngineResidency.end() ? "resident" : it->second;
}

} // namespace

Deductions australianDeductions(const DeductionInput& input) {
    const std::string residency = residencyOf(input.employee);
    core::Json params{
        {"financial_year", input.tableYear},
        {"frequency", engineFrequency(input.periods, kFrequencies, "Australian")},
        {"residency", residency},
        {"help_debt", flagAt(input.employee, "help_debt", false) ? "true" : "false"},
        {"gross_per_period", centsText(input.gross)},
        // Negative extras can take ordinary time below zero; no super is due on that.
        {"ote_per_period", centsText(std::max<Cents>(0, input.ordinaryTime))},
        {"ote_cap_period_ytd", centsText(std::max<Cents>(0, input.ytd.ordinaryTimeThisQuarter))},
    };
    if (residency == "working-holiday")
        params["whm_ytd"] = centsText(keyed(input.ytd.before, "payg"));
    const core::Json answer = callEngine(payroll::auPayroll, std::move(params));

    Deductions out;
    // HELP is withheld as PAYG, so the pay stub shows one withholding.
    out.employee.emplace_back("payg", centsAt(answer, "payg_withholding") + centsAt(answer, "help_debt"));
    take(out.employer, "superannuation", answer, "super_guarantee");
    out.assumptions = answer["assumptions"];
    return out;
}

} // namespace backend::book
