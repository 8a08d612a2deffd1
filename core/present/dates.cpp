#include "core/present/format.h"

#include <array>

namespace core {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsValue(std::string_view text) {
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long daysFromCivil(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return long(era) * 146097 + dayOfEra - 719468;
}

// 0 for Monday … 6 for Sunday; 1970-01-01 was a Thursday.
int weekdayIndex(long daysSinceEpoch) {
    const long index = (daysSinceEpoch + 3) % 7;
    return int(index < 0 ? index + 7 : index);
}

} // namespace

bool isIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(text[i]))
            return false;
    return true;
}

std::string_view shortMonthName(int month) {
    return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string_view();
}

std::string formatHumanDate(std::string_view text) {
    if (!isIsoDate(text))
        return std::string(text);
    const int year = digitsValue(text.substr(0, 4));
    const int month = digitsValue(text.substr(5, 2));
    const int day = digitsValue(text.substr(8, 2));
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::string(text);
    std::string out;
    out.reserve(17);
    out.append(kWeekdays[weekdayIndex(daysFromCivil(year, month, day))]);
    out.append(", ");
    out.append(kMonths[month - 1]);
    out.push_back(' ');
    out.append(std::to_string(day));
    out.append(", ");
    out.append(std::to_string(year));
    return out;
}

} // namespace core
