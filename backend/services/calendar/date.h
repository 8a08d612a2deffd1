#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace backend::calendar {

using Date = std::chrono::year_month_day;

/** First and last years whose holiday rules this backend answers for. */
inline constexpr int kFirstYear = 2024;
inline constexpr int kLastYear = 2028;

[[nodiscard]] Date makeDate(int year, unsigned month, unsigned day);
/** The date of a strict YYYY-MM-DD text that names a real calendar day, or none. */
[[nodiscard]] std::optional<Date> parseIsoDate(std::string_view text);
[[nodiscard]] std::string isoDate(const Date& date);
[[nodiscard]] int yearOf(const Date& date);
[[nodiscard]] bool isWeekend(const Date& date);
[[nodiscard]] Date addDays(const Date& date, int days);
/** Whole days from a to b (negative when b is earlier). */
[[nodiscard]] int daysBetween(const Date& a, const Date& b);
[[nodiscard]] bool inCoveredYears(const Date& date);
/** The year of the machine's clock (UTC). */
[[nodiscard]] int currentYear();

/** The n-th (1-based) given weekday of a month; n = -1 is the last one. */
[[nodiscard]] Date nthWeekday(int year, unsigned month, std::chrono::weekday weekday, int n);
/** The first given weekday on or after a date. */
[[nodiscard]] Date weekdayOnOrAfter(const Date& date, std::chrono::weekday weekday);
/** The last given weekday strictly before a date. */
[[nodiscard]] Date weekdayBefore(const Date& date, std::chrono::weekday weekday);
/** Easter Sunday of the Gregorian calendar (anonymous Gregorian computus). */
[[nodiscard]] Date easterSunday(int year);

} // namespace backend::calendar
