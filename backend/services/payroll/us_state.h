#pragma once

#include "us_rates.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backend::payroll {

/** @brief The state part of one pay: what the run asked for and what it came to. */
struct UsStateInput {
    const UsStateRules* rules = nullptr;
    std::string filingStatus;
    int allowances = 1;
    double extraWithholding = 0;
    std::optional<double> ratePercent; // the employee's override (Arizona: the elected rate)
};

struct UsStateWithholding {
    double amount = 0;
    std::string method;
};

/** State income tax withheld from one pay, from the wage annualised over `periods`. */
[[nodiscard]] UsStateWithholding usStateWithholding(const UsStateInput& input, double gross, int periods);

/** Employee-paid state programs on one pay (after `ytdWages`) or on a year (`periods` = 1, no YTD). */
[[nodiscard]] std::vector<std::pair<std::string, double>>
usStateContributions(const UsStateRules& rules, double ssWageBase, double gross, double ytdWages, int periods);

/** Checks an override of the state rate; Arizona's must be one of its elected rates. */
void checkStateRatePercent(const UsStateRules& rules, double percent);

} // namespace backend::payroll
