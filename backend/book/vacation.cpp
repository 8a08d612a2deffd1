#include "vacation.h"

#include "amounts.h"
#include "payrunrequest.h"
#include "recordfields.h"

#include <algorithm>

namespace backend::book {

VacationChange vacationChange(const core::Json& employee, const GrossPay& pay, HourHundredths leaveHours) {
    VacationChange change;
    change.mode = recordText(employee, "vacation_mode");
    if (change.mode == "percent") {
        const std::int64_t rateHundredths = toHundredths(recordNumber(employee, "vacation_rate"));
        change.accrued = scaleRounded(std::max<Cents>(0, pay.vacationable()), rateHundredths, 100'00);
        change.paidOut = pay.vacationPayout;
        change.balanceAfter =
            toHundredths(recordNumber(employee, "vacation_balance_money")) + change.accrued - change.paidOut;
    } else if (change.mode == "hours") {
        change.accruedHours = leaveAccrualPerPeriod(employee);
        change.usedHours = leaveHours;
        change.balanceAfterHours =
            toHundredths(recordNumber(employee, "leave_balance_hours")) + change.accruedHours - change.usedHours;
    } else {
        change.mode.clear();
    }
    return change;
}

std::optional<core::Json> vacationJson(const VacationChange& change) {
    if (change.mode == "percent")
        return core::Json{{"mode", "percent"},
                          {"accrued", fromHundredths(change.accrued)},
                          {"paid_out", fromHundredths(change.paidOut)},
                          {"balance_after", fromHundredths(change.balanceAfter)}};
    if (change.mode == "hours")
        return core::Json{{"mode", "hours"},
                          {"accrued_hours", fromHundredths(change.accruedHours)},
                          {"used_hours", fromHundredths(change.usedHours)},
                          {"balance_after_hours", fromHundredths(change.balanceAfterHours)}};
    return std::nullopt;
}

std::optional<core::Json> balanceUpdate(const std::string& employeeId, const VacationChange& change) {
    if (change.mode == "percent")
        return core::Json{{"employee_id", employeeId}, {"vacation_balance_money", fromHundredths(change.balanceAfter)}};
    if (change.mode == "hours")
        return core::Json{{"employee_id", employeeId},
                          {"leave_balance_hours", fromHundredths(change.balanceAfterHours)}};
    return std::nullopt;
}

std::optional<core::Json> balanceRestoration(const core::Json& employee, const core::Json& line) {
    const core::Json& vacation = child(line, "vacation");
    const std::string mode = recordText(vacation, "mode");
    const std::string id = recordText(employee, "id");
    // A later payout may have spent what this line added; the bank then stops at zero.
    if (mode == "percent") {
        const Cents added = hundredthsAt(vacation, "accrued") - hundredthsAt(vacation, "paid_out");
        const Cents bank = toHundredths(recordNumber(employee, "vacation_balance_money")) - added;
        return core::Json{{"employee_id", id}, {"vacation_balance_money", fromHundredths(std::max<Cents>(0, bank))}};
    }
    if (mode == "hours") {
        const HourHundredths added = hundredthsAt(vacation, "accrued_hours") - hundredthsAt(vacation, "used_hours");
        const HourHundredths hours = toHundredths(recordNumber(employee, "leave_balance_hours")) - added;
        return core::Json{{"employee_id", id},
                          {"leave_balance_hours", fromHundredths(std::max<HourHundredths>(0, hours))}};
    }
    return std::nullopt;
}

} // namespace backend::book
