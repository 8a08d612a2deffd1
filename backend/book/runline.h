#pragma once

#include "backend/services/calendar/date.h"
#include "core/json.h"
#include "government.h"
#include "payrunrequest.h"
#include "taxtables.h"
#include "yeartodate.h"

#include <optional>
#include <string>
#include <vector>

namespace backend::book {

/** @brief What every line of one run shares. */
struct RunContext {
    const core::Json& business;
    std::string country;
    int periods = 26;
    calendar::Date payDate;
    TaxYear taxYear;
    TaxTables tables;
};

/** @brief One employee's computed line: its JSON and the sums the run's totals are made of. */
struct ComputedLine {
    core::Json json;
    std::vector<GovernmentItem> government;
    Cents gross = 0;
    Cents net = 0;
    Cents totalDeductions = 0;
    Cents adjustmentDeductions = 0;
    Cents employerContributions = 0;
    std::optional<core::Json> balanceUpdate;
};

/** Works out one line: gross, the engine's deductions with the year to date, the extras, vacation. */
[[nodiscard]] ComputedLine computeLine(const RunContext& run, const LineRequest& request,
                                       const std::vector<EarlierLine>& earlier);

} // namespace backend::book
