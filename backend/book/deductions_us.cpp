#include "deductions.h"

#include "backend/services/payroll/us.h"
#include "records.h"

namespace backend::book {

namespace {

const std::vector<std::pair<int, std::string>> kFrequencies{
    {52, "weekly"}, {26, "biweekly"}, {24, "semimonthly"}, {12, "monthly"}};

} // namespace

Deductions unitedStatesDeductions(const DeductionInput& input) {
    const std::string filingStatus = textAt(input.employee, "filing_status");
    core::Json params{
        {"tax_year", input.tableYear},
        {"frequency", engineFrequency(input.periods, kFrequencies, "United States")},
        {"filing_status", filingStatus.empty() ? "single" : filingStatus},
        {"ytd_wages", centsText(keyed(input.ytd.before, "gross"))},
        {"gross_per_period", centsText(input.gross)},
    };
    if (!input.region.empty())
        params["state"] = input.region;
    const core::Json wages = callEngine(payroll::usPayroll, params);
    // Income taxes are withheld from the wages left after before-tax deductions; FICA, FUTA, SUTA and
    // the state programs stay on the whole gross.
    core::Json taxable = wages;
    if (input.pretax != 0) {
        params["gross_per_period"] = centsText(input.gross - input.pretax);
        taxable = callEngine(payroll::usPayroll, std::move(params));
    }

    Deductions out;
    take(out.employee, "federal_tax", taxable, "federal_income_tax");
    take(out.employee, "state_tax", taxable, "state_income_tax");
    take(out.employee, "social_security", wages, "social_security_tax");
    take(out.employee, "medicare", wages, "medicare_tax");
    take(out.employee, "additional_medicare", wages, "additional_medicare_tax");
    if (const auto programs = wages.find("employee_contributions"); programs != wages.end())
        for (const auto& [key, amount] : programs->items())
            out.employee.emplace_back(key, toHundredths(amount.get<double>()));
    const core::Json& employer = wages["employer"];
    take(out.employer, "social_security", employer, "employer_social_security_tax");
    take(out.employer, "medicare", employer, "employer_medicare_tax");
    take(out.employer, "futa", employer, "futa_tax");
    take(out.employer, "suta", employer, "state_unemployment_tax");
    out.assumptions = wages["assumptions"];
    return out;
}

} // namespace backend::book
