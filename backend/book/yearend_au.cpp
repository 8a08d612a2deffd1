#include "backend/book/yearendparts.h"

namespace backend::book {

void addAustralianPack(const YearEndInput& input, const TaxYear& year, core::Json& pack) {
    core::Json& employees = pack["employees"] = core::Json::array();
    for (const EmployeeYear& e : employeesPaidIn(input, year)) {
        const Cents super = e.total([](const LineFigures& f) { return f.employerPart("superannuation"); }, "super");
        employees.push_back({{"employee_id", e.id},
                             {"name", e.name},
                             {"stp_finalisation",
                              {{"gross_payments", amountJson(e.gross())},
                               {"payg_withholding", amountJson(e.deduction("payg"))},
                               {"super_guarantee", amountJson(super)}}}});
    }
}

} // namespace backend::book
