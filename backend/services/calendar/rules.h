#pragma once

#include "core/regions.h"
#include "date.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend::calendar {

/** @brief How a jurisdiction treats a holiday that falls on a weekend. */
enum class Observance {
    none,             // kept on its date only
    sundayToMonday,   // a Sunday date is also (or instead) taken on the Monday
    weekendToMonday,  // Saturday or Sunday → the next weekday not already a holiday
    weekendToNearest, // Saturday → the Friday before, Sunday → the Monday after
};

/** @brief One holiday of one year: its legal date and, where different, the day it is observed. */
struct Holiday {
    Date date;
    std::string nameEn;
    std::string nameFr;           // empty outside Canada
    std::optional<Date> observed; // only when it differs from date
};

using DateRule = std::function<Date(int year)>;

/**
 * @brief One row of a jurisdiction table. `where` lists region codes, each optionally followed by
 * its weekend mark: "+" weekendToMonday, "~" sundayToMonday, "-" weekendToNearest; none = none.
 */
struct HolidayRow {
    std::string_view nameEn;
    std::string_view nameFr;
    DateRule date;
    std::string_view where;
};

/** The holidays of a table that apply to one region code in one year, in date order, observed dates resolved. */
[[nodiscard]] std::vector<Holiday> holidaysOf(const std::vector<HolidayRow>& table, std::string_view region, int year);

// Date rules used by the tables.
[[nodiscard]] DateRule fixedDate(unsigned month, unsigned day);
[[nodiscard]] DateRule nthWeekdayOf(unsigned month, std::chrono::weekday weekday, int n);
[[nodiscard]] DateRule lastWeekdayOf(unsigned month, std::chrono::weekday weekday);
[[nodiscard]] DateRule easterOffset(int days);
/** The given weekday strictly before a fixed date (Victoria Day: Monday before May 25). */
[[nodiscard]] DateRule weekdayBeforeDate(unsigned month, unsigned day, std::chrono::weekday weekday);
/** The given weekday on or after a fixed date (Reconciliation Day: Monday on or after May 27). */
[[nodiscard]] DateRule weekdayOnOrAfterDate(unsigned month, unsigned day, std::chrono::weekday weekday);
/** A rule with dates set by gazette for some years, the rule itself for the others. */
[[nodiscard]] DateRule gazettedOr(DateRule rule, std::vector<Date> gazetted);

// Canada: region "" is the federal list (Canada Labour Code general holidays).
[[nodiscard]] std::vector<Holiday> canadaHolidays(int year, std::string_view province);
// Australia: region "" is the national list (the days every state and territory keeps).
[[nodiscard]] std::vector<Holiday> australiaHolidays(int year, std::string_view state);
// United States: the 11 federal holidays of 5 U.S.C. 6103.
[[nodiscard]] std::vector<Holiday> usFederalHolidays(int year);

// The regions of the Canadian and Australian tables: core's table (core/regions.h) as lists.
using Region = core::Region;
[[nodiscard]] const std::vector<Region>& canadaProvinces();
[[nodiscard]] const std::vector<Region>& australiaStates();

} // namespace backend::calendar
