#pragma once

#include "core/json.h"
#include "gross.h"

#include <optional>
#include <string>

namespace backend::book {

/** @brief What a line does to the employee's vacation bank (money) or leave balance (hours). */
struct VacationChange {
    std::string mode; // "percent", "hours", or "" when not tracked
    Cents accrued = 0;
    Cents paidOut = 0;
    Cents balanceAfter = 0;
    HourHundredths accruedHours = 0;
    HourHundredths usedHours = 0;
    HourHundredths balanceAfterHours = 0;
};

/** Percent mode: the rate's share of the line's vacationable pay, less the payout; hours mode: the hours a
 * period earns, less the leave taken. */
[[nodiscard]] VacationChange vacationChange(const core::Json& employee, const GrossPay& pay, HourHundredths leaveHours);

/** The line's "vacation" object, none when the employee's balances are not tracked. */
[[nodiscard]] std::optional<core::Json> vacationJson(const VacationChange& change);

/** The employee record members to store after the line, none when not tracked. */
[[nodiscard]] std::optional<core::Json> balanceUpdate(const std::string& employeeId, const VacationChange& change);

/** The update that takes a stored line's "vacation" back off the employee's current balance (never below 0). */
[[nodiscard]] std::optional<core::Json> balanceRestoration(const core::Json& employee, const core::Json& line);

} // namespace backend::book
