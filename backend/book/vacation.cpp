#include "vacation.h"

#include "payrunrequest.h"
#include "records.h"

#include <algorithm>

namespace backend::book {

VacationChange vacationChange(const core::Json& employee, const GrossPay& pay, HourHundredths leaveHours) {
    VacationChange change;
    change.mode = textAt(employee, "vacation_mode");
    if (change.mode == "percent") {
        const std::int64_t rateHundredths = centsAt(employee, "vacation_rate");
        change.accrued = scaleRounded(std::max<Cents>(0, pay.vacationable()), rateHundredths, 100'00);
        change.paidOut = pay.vacationPayout;
        change.balanceAfter = centsAt(employee, "vacation_balance_money") + change.accrued - change.paidOut;
    } else if (change.mode == "hours") {
        change.accruedHours = leaveAccrualPerPeriod(employee);
        change.usedHours = leaveHours;
        change.balanceAfterHours = centsAt(employee, "leave_balance_hours") + change.accruedHours - change.usedHours;
    } else {
        change.mode.clear();
    }
    return change;
}

std::optional<core::Json> vacationJson(const VacationChange& change) {
    if (change.mode == "percent")
        return core::Json{{"mode", "percent"},
                          {"accrued", amountJson(change.accrued)},
                          {"paid_out", amountJson(change.paidOut)},
                          {"balance_after", amountJson(change.balanceAfter)}};
    if (change.mode == "hours")
        return core::Json{{"mode", "hours"},
                          {"accrued_hours", amountJson(change.accruedHours)},
                          {"used_hours", amountJson(change.usedHours)},
                          {"balance_after_hours", amountJson(change.balanceAfterHours)}};
    return std::nullopt;
}

std::optional<core::Json> balanceUpdate(const std::string& employeeId, const VacationChange& change) {
    if (change.mode == "percent")
        return core::Json{{"employee_id", employeeId}, {"vacation_balance_money", amountJson(change.balanceAfter)}};
    if (change.mode == "hours")
        return core::Json{{"employee_id", employeeId}, {"leave_balance_hours", amountJson(change.balanceAfterHours)}};
    return std::nullopt;
}

std::optional<core::Json> balanceRestoration(const core::Json& employee, const core::Json& line) {
    const core::Json& vacation = member(line, "vacation");
    const std::string mode = textAt(vacation, "mode");
    const std::string id = textAt(employee, "id");
    // A later payout may have spent what this line added; the bank then stops at zero.
    if (mode == "percent") {
        const Cents added = centsAt(vacation, "accrued") - centsAt(vacation, "paid_out");
        const Cents bank = centsAt(employee, "vacation_balance_money") - added;
        return core::Json{{"employee_id", id}, {"vacation_balance_money", amountJson(std::max<Cents>(0, bank))}};
    }
    if (mode == "hours") {
        const HourHundredths added = centsAt(vacation, "accrued_hours") - centsAt(vacation, "used_hours");
        const HourHundredths hours = centsAt(employee, "leave_balance_hours") - added;
        return core::Json{{"employee_id", id}, {"leave_balance_hours", amountJson(std::max<HourHundredths>(0, hours))}};
    }
    return std::nullopt;
}

} // namespace backend::book
