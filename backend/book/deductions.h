#pragma once

#include "backend/services/calendar/date.h"
#include "backend/services/service.h"
#include "core/json.h"
#include "linefigures.h"
#include "yeartodate.h"

#include <string>
#include <utility>
#include <vector>

namespace backend::book {

/** @brief What a country's payroll engine is asked about one employee's pay. */
struct DeductionInput {
    const core::Json& employee;
    std::string name;
    std::string country;
    std::string region; // province or state; "" when none
    int periods = 26;
    calendar::Date payDate;
    std::string tableYear;
    Cents gross = 0;
    Cents pretax = 0;       // United States: taken off before income tax
    Cents ordinaryTime = 0; // Australia: what super is due on
    const YearToDate& ytd;
};

/** @brief The engine's figures for one pay, keyed as the run line's "period" and "period.employer". */
struct Deductions {
    KeyedCents employee;
    KeyedCents employer;
    core::Json assumptions = core::Json::array();
};

/** Calls the country's payroll engine in process; its refusals become 400s that name the employee. */
[[nodiscard]] Deductions deductionsFor(const DeductionInput& input);

// One per country, each over the engine of that country.
[[nodiscard]] Deductions canadianDeductions(const DeductionInput& input);
[[nodiscard]] Deductions australianDeductions(const DeductionInput& input);
[[nodiscard]] Deductions unitedStatesDeductions(const DeductionInput& input);

/** Runs a payroll service handler over text params. */
[[nodiscard]] core::Json callEngine(core::Json (*engine)(const ServiceRequest&), core::Json params);

/** The engine's name of a pay frequency: `names` maps pays a year to it; a business paid otherwise is refused. */
[[nodiscard]] std::string engineFrequency(int periods, const std::vector<std::pair<int, std::string>>& names,
                                          const std::string& countryName);

/** The engine's amount under `from` in cents; the engines answer rounded to the cent. */
void take(KeyedCents& into, const std::string& key, const core::Json& answer, const char* from);

} // namespace backend::book
