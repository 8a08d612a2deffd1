#pragma once

#include "backend/book/linefigures.h"
#include "backend/book/periods.h"
#include "backend/book/yearend.h"

#include <functional>
#include <string>
#include <vector>

namespace backend::book {

/** @brief One employee's pay of a tax year: the final run lines by pay date and the opening figures. */
struct EmployeeYear {
    std::string id;
    std::string name;
    const core::Json* record = nullptr;                     // null when the employee record was not given
    std::vector<std::pair<std::string, LineFigures>> lines; // pay date and figures
    KeyedCents opening;                                     // under the keys of run lines

    /** The lines' sum of a figure plus the opening figure under `openingKey` (none when empty). */
    [[nodiscard]] Cents total(const std::function<Cents(const LineFigures&)>& figure,
                              std::string_view openingKey = {}) const;
    /** Gross pay of the lines plus the opening gross. */
    [[nodiscard]] Cents gross() const;
    /** The lines' sum of a withholding or contribution plus its opening figure. */
    [[nodiscard]] Cents deduction(std::string_view key) const;
    /** The province or state of the latest line, else of the employee or the business. */
    [[nodiscard]] std::string region(const core::Json& business) const;
};

/** Everyone paid in the tax year (final runs or opening figures), by name. */
[[nodiscard]] std::vector<EmployeeYear> employeesPaidIn(const YearEndInput& input, const TaxYear& year);

/** The year of `years` whose tables serve `year`: itself, else the latest before it, else the first. */
[[nodiscard]] int nearestRateYear(const std::vector<int>& years, int year);

void addCanadianPack(const YearEndInput& input, const TaxYear& year, core::Json& pack);
void addUnitedStatesPack(const YearEndInput& input, const TaxYear& year, core::Json& pack);
void addAustralianPack(const YearEndInput& input, const TaxYear& year, core::Json& pack);

} // namespace backend::book
