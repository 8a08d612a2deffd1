#include "date.h"

#include <cstdio>

namespace backend::calendar {

using namespace std::chrono;

Date makeDate(int year, unsigned month, unsigned day) {
    return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

std::optional<Date> parseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto y = digits(0, 4);
    const auto m = digits(5, 2);
    const auto d = digits(8, 2);
    if (!y || !m || !d)
        return std::nullopt;
    const Date date = makeDate(*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d));
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::string isoDate(const Date& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

int yearOf(const Date& date) {
    return static_cast<int>(date.year());
}

bool isWeekend(const Date& date) {
    const weekday wd{sys_days{date}};
    return wd == Saturday || wd == Sunday;
}

Date addDays(const Date& date, int count) {
    return Date{sys_days{date} + days{count}};
}

int daysBetween(const Date& a, const Date& b) {
    return static_cast<int>((sys_days{b} - sys_days{a}).count());
}

bool inCoveredYears(const Date& date) {
    const int y = yearOf(date);
    return y >= kFirstYear && y <= kLastYear;
}

int currentYear() {
    const Date today{floor<days>(system_clock::now())};
    return yearOf(today);
}

Date nthWeekday(int y, unsigned m, weekday wd, int n) {
    if (n < 0)
        return Date{sys_days{year_month_weekday_last{year{y} / month{m} / wd[last]}}};
    return Date{sys_days{year_month_weekday{year{y} / month{m} / wd[static_cast<unsigned>(n)]}}};
}

Date weekdayOnOrAfter(const Date& date, weekday wd) {
    const sys_days start{date};
    return Date{start + (wd - weekday{start})};
}

Date weekdayBefore(const Date& date, weekday wd) {
    const sys_days start{date};
    const days back = weekday{start} - wd;
    return Date{start - (back == days{0} ? days{7} : back)};
}

Date easterSunday(int y) {
    const int a = y % 19;
    const int b = y / 100;
    const int c = y % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return makeDate(y, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

} // namespace backend::calendar
