#include "rules.h"

namespace backend::calendar {

using namespace std::chrono;

namespace {

// The legal public holidays of 5 U.S.C. 6103(a). A date on a Saturday is observed on the Friday
// before (which may be December 31 of the year before), a Sunday date on the Monday after.
const std::vector<HolidayRow>& usTable() {
    static const std::vector<HolidayRow> table = {
        {"New Year's Day", "", fixedDate(1, 1), "US-"},
        {"Birthday of Martin Luther King, Jr.", "", nthWeekdayOf(1, Monday, 3), "US"},
        {"Washington's Birthday", "", nthWeekdayOf(2, Monday, 3), "US"},
        {"Memorial Day", "", lastWeekdayOf(5, Monday), "US"},
        {"Juneteenth National Independence Day", "", fixedDate(6, 19), "US-"},
        {"Independence Day", "", fixedDate(7, 4), "US-"},
        {"Labor Day", "", nthWeekdayOf(9, Monday, 1), "US"},
        {"Columbus Day", "", nthWeekdayOf(10, Monday, 2), "US"},
        {"Veterans Day", "", fixedDate(11, 11), "US-"},
        {"Thanksgiving Day", "", nthWeekdayOf(11, Thursday, 4), "US"},
        {"Christmas Day", "", fixedDate(12, 25), "US-"},
    };
    return table;
}

} // namespace

std::vector<Holiday> usFederalHolidays(int year) {
    return holidaysOf(usTable(), "US", year);
}

} // namespace backend::calendar
