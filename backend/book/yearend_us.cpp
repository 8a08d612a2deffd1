#include "backend/book/yearendparts.h"
#include "backend/services/payroll/us_rates.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace backend::book {
namespace {

Cents socialSecurityWageBase(int year) {
    return std::llround(payroll::usRatesFor(nearestRateYear(payroll::usRateYears(), year))->socialSecurityWageBase *
                        100);
}

core::Json w2Boxes(const EmployeeYear& e, const std::string& state, Cents wageBase) {
    const Cents wages = e.gross();
    const Cents tips = e.total([](const LineFigures& f) { return f.tips; });
    const Cents pretax = e.total([](const LineFigures& f) { return f.pretax; });
    // 401(k) deferrals leave income tax wages but stay in Social Security and Medicare wages.
    const Cents taxable = wages - pretax;
    const Cents socialSecurityWages = std::min(wages - tips, wageBase);
    const Cents socialSecurityTips = std::clamp(tips, Cents{0}, wageBase - socialSecurityWages);
    const Cents localTax = e.deduction("local_tax");
    return {{"box1_wages_tips_other_compensation", amountJson(taxable)},
            {"box2_federal_income_tax_withheld", amountJson(e.deduction("federal_tax"))},
            {"box3_social_security_wages", amountJson(socialSecurityWages)},
            {"box4_social_security_tax_withheld", amountJson(e.deduction("social_security"))},
            {"box5_medicare_wages_and_tips", amountJson(wages)},
            {"box6_medicare_tax_withheld", amountJson(e.deduction("medicare") + e.deduction("additional_medicare"))},
            {"box7_social_security_tips", amountJson(socialSecurityTips)},
            {"box12a_code_d", amountJson(pretax)},
            {"box15_state", state},
            {"box16_state_wages", amountJson(state.empty() ? 0 : taxable)},
            {"box17_state_income_tax", amountJson(e.deduction("state_tax"))},
            {"box18_local_wages", amountJson(localTax != 0 ? taxable : 0)},
            {"box19_local_income_tax", amountJson(localTax)},
            {"note", "From the final runs of the year and the opening year-to-date figures. Check them before "
                     "filing."}};
}

struct Quarter {
    Cents wages = 0;
    Cents taxes = 0;
};

// Form 941 counts wages when paid: line 2 the income tax wages, line 6 the income tax withheld
// plus both shares of Social Security and Medicare. Opening figures belong to quarters already filed.
core::Json form941Quarters(const std::vector<EmployeeYear>& employees) {
    std::array<Quarter, 4> quarters{};
    for (const EmployeeYear& e : employees) {
        for (const auto& [payDate, f] : e.lines) {
            Quarter& quarter = quarters[static_cast<std::size_t>((std::stoi(payDate.substr(5, 2)) - 1) / 3)];
            quarter.wages += f.gross - f.pretax;
            quarter.taxes += f.deduction("federal_tax") + f.deduction("social_security") + f.deduction("medicare") +
                             f.deduction("additional_medicare") + f.employerPart("social_security") +
                             f.employerPart("medicare");
        }
    }
    core::Json list = core::Json::array();
    for (std::size_t i = 0; i < quarters.size(); ++i)
        list.push_back({{"quarter", static_cast<int>(i + 1)},
                        {"total_wages", amountJson(quarters[i].wages)},
                        {"total_taxes_before_adjustments", amountJson(quarters[i].taxes)}});
    return list;
}

} // namespace

void addUnitedStatesPack(const YearEndInput& input, const TaxYear& year, core::Json& pack) {
    const Cents wageBase = socialSecurityWageBase(input.year);
    const std::vector<EmployeeYear> paid = employeesPaidIn(input, year);
    core::Json& employees = pack["employees"] = core::Json::array();
    for (const EmployeeYear& e : paid)
        employees.push_back(
            {{"employee_id", e.id}, {"name", e.name}, {"w2", w2Boxes(e, e.region(input.business), wageBase)}});
    pack["form_941_quarters"] = form941Quarters(paid);
}

} // namespace backend::book
