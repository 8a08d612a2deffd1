#include "deductions.h"

#include "backend/services/payroll/ca.h"

namespace backend::book {

Deductions canadianDeductions(const DeductionInput& input) {
    const bool quebec = input.region == "QC";
    const std::string pension = quebec ? "qpp" : "cpp";
    const std::string pension2 = quebec ? "qpp2" : "cpp2";
    core::Json params{
        {"province", input.region},
        {"gross_per_period", centsText(input.gross)},
        {"pay_periods", std::to_string(input.periods)},
        {"pay_date", calendar::isoDate(input.payDate)},
        {"year", input.tableYear},
        {"ytd_gross", centsText(keyed(input.ytd.before, "gross"))},
        {"ytd_" + pension, centsText(keyed(input.ytd.before, pension))},
        {"ytd_" + pension2, centsText(keyed(input.ytd.before, pension2))},
        {"ytd_ei", centsText(keyed(input.ytd.before, "ei"))},
    };
    if (quebec)
        params["ytd_qpip"] = centsText(keyed(input.ytd.before, "qpip"));
    const core::Json answer = callEngine(payroll::caPayroll, std::move(params));

    Deductions out;
    const core::Json& pay = answer["per_period"];
    for (const std::string& key :
         {std::string("federal_tax"), std::string("provincial_tax"), pension, pension2, std::string("ei")})
        take(out.employee, key, pay, key.c_str());
    const core::Json& employer = answer["employer"];
    take(out.employer, pension, employer, (pension + "_contributions").c_str());
    take(out.employer, pension2, employer, (pension2 + "_contributions").c_str());
    take(out.employer, "ei", employer, "ei_contributions");
    if (quebec) {
        take(out.employee, "qpip", pay, "qpip");
        take(out.employer, "qpip", employer, "qpip_contributions");
    }
    out.assumptions = answer["assumptions"];
    return out;
}

} // namespace backend::book
