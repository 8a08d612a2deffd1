#include "deductions.h"

#include "backend/services/payroll/au.h"
#include "bookerror.h"
#include "jsonfields.h"

#include <algorithm>
#include <map>

namespace backend::book {

namespace {

std::string frequencyOf(int periods) {
    if (periods == 52)
        return "weekly";
    if (periods == 26)
        return "fortnightly";
    if (periods == 12)
        return "monthly";
    throw BookError(400, "Australian pay runs are weekly, fortnightly or monthly; this business pays " +
                             std::to_string(periods) + " times a year.");
}

std::string residencyOf(const core::Json& employee) {
    static const std::map<std::string, std::string> kEngineResidency{
        {"resident", "resident"}, {"foreign", "non-resident"}, {"whm", "working-holiday"}};
    const auto it = kEngineResidency.find(recordText(employee, "residency"));
    return it == kEngineResidency.end() ? "resident" : it->second;
}

} // namespace

Deductions australianDeductions(const DeductionInput& input) {
    const std::string residency = residencyOf(input.employee);
    core::Json params{
        {"financial_year", input.tableYear},
        {"frequency", frequencyOf(input.periods)},
        {"residency", residency},
        {"help_debt", input.employee.value("help_debt", false) == true ? "true" : "false"},
        {"gross_per_period", decimalText(input.gross)},
        // Negative extras can take ordinary time below zero; no super is due on that.
        {"ote_per_period", decimalText(std::max<Cents>(0, input.ordinaryTime))},
        {"ote_cap_period_ytd", decimalText(std::max<Cents>(0, input.ytd.ordinaryTimeThisQuarter))},
    };
    if (residency == "working-holiday")
        params["whm_ytd"] = decimalText(amountOf(input.ytd.before, "payg"));
    const core::Json answer = callEngine(payroll::auPayroll, std::move(params));

    Deductions out;
    // HELP is withheld as PAYG, so the pay stub shows one withholding.
    out.employee.emplace_back("payg", hundredthsAt(answer, "payg_withholding") + hundredthsAt(answer, "help_debt"));
    take(out.employer, "superannuation", answer, "super_guarantee");
    out.assumptions = answer["assumptions"];
    return out;
}

} // namespace backend::book
