#include "rules.h"

namespace backend::calendar {

using namespace std::chrono;

namespace {

// Public holidays of each state and territory under its holidays act, for 2024–2028; "NAT" is
// the national list (the days every state and territory keeps). Weekend marks as in the Canadian
// table: "+" a Saturday or Sunday date is (also) kept on the next free weekday, "~" only a Sunday
// date moves to the Monday. Anzac Day: WA moves a weekend date by statute; ACT (2026) and NSW
// (2026, 2027) declared the Monday after a weekend Anzac Day, which is every weekend case in these
// years; QLD and NT move only a Sunday. Regional days (Royal Queensland Show, Hobart Regatta,
// Tasmania's Recreation Day) and part-day evenings (Christmas Eve, New Year's Eve) are left out.
const std::vector<HolidayRow>& australiaTable() {
    static const std::vector<HolidayRow> table = {
        {"New Year's Day", "", fixedDate(1, 1), "NAT+ ACT+ NSW+ NT+ QLD+ SA+ TAS+ VIC+ WA+"},
        {"Australia Day", "", fixedDate(1, 26), "NAT+ ACT+ NSW+ NT+ QLD+ SA+ TAS+ VIC+ WA+"},
        {"Labour Day", "", nthWeekdayOf(3, Monday, 1), "WA"},
        {"Canberra Day", "", nthWeekdayOf(3, Monday, 2), "ACT"},
        {"Adelaide Cup Day", "", nthWeekdayOf(3, Monday, 2), "SA"},
        {"Labour Day", "", nthWeekdayOf(3, Monday, 2), "VIC"},
        {"Eight Hours Day", "", nthWeekdayOf(3, Monday, 2), "TAS"},
        {"Good Friday", "", easterOffset(-2), "NAT ACT NSW NT QLD SA TAS VIC WA"},
        {"Easter Saturday", "", easterOffset(-1), "ACT NSW NT QLD SA VIC"},
        {"Easter Sunday", "", easterOffset(0), "ACT NSW NT QLD SA VIC WA"},
        {"Easter Monday", "", easterOffset(1), "NAT ACT NSW NT QLD SA TAS VIC WA"},
        {"Anzac Day", "", fixedDate(4, 25), "NAT ACT+ NSW+ NT~ QLD~ SA TAS VIC WA+"},
        {"Labour Day", "", nthWeekdayOf(5, Monday, 1), "QLD"},
        {"May Day", "", nthWeekdayOf(5, Monday, 1), "NT"},
        {"Reconciliation Day", "", weekdayOnOrAfterDate(5, 27, Monday), "ACT"},
        {"Western Australia Day", "", nthWeekdayOf(6, Monday, 1), "WA"},
        {"King's Birthday", "", nthWeekdayOf(6, Monday, 2), "ACT NSW NT SA TAS VIC"},
        {"Picnic Day", "", nthWeekdayOf(8, Monday, 1), "NT"},
        // The Friday before the AFL Grand Final, taken as the last Saturday of September.
        {"Friday before the AFL Grand Final", "",
         [](int year) { return addDays(nthWeekday(year, 9, Saturday, -1), -1); }, "VIC"},
        // Proclaimed each year; 2024 was moved to the 23rd.
        {"King's Birthday", "", gazettedOr(lastWeekdayOf(9, Monday), {makeDate(2024, 9, 23)}), "WA"},
        {"Labour Day", "", nthWeekdayOf(10, Monday, 1), "ACT NSW SA"},
        {"King's Birthday", "", nthWeekdayOf(10, Monday, 1), "QLD"},
        {"Melbourne Cup Day", "", nthWeekdayOf(11, Tuesday, 1), "VIC"},
        {"Christmas Day", "", fixedDate(12, 25), "NAT+ ACT+ NSW+ NT+ QLD+ SA+ TAS+ VIC+ WA+"},
        {"Boxing Day", "", fixedDate(12, 26), "NAT+ ACT+ NSW+ NT+ QLD+ TAS+ VIC+ WA+"},
        {"Proclamation Day (Boxing Day)", "", fixedDate(12, 26), "SA+"},
    };
    return table;
}

} // namespace

std::vector<Holiday> australiaHolidays(int year, std::string_view state) {
    return holidaysOf(australiaTable(), state.empty() ? std::string_view("NAT") : state, year);
}

} // namespace backend::calendar
