#include "duedates.h"

#include "businessrules.h"
#include "government.h"

namespace backend::book {

namespace {

using namespace std::chrono;

calendar::Date offWeekend(const calendar::Date& date) {
    const weekday day{sys_days{date}};
    return day == Saturday ? calendar::addDays(date, 2) : day == Sunday ? calendar::addDays(date, 1) : date;
}

int yearOf(const calendar::Date& date) {
    return calendar::yearOf(date);
}
unsigned monthOf(const calendar::Date& date) {
    return static_cast<unsigned>(date.month());
}
unsigned dayOf(const calendar::Date& date) {
    return static_cast<unsigned>(date.day());
}

/** The given day of the month `after` months from the date's month. */
calendar::Date dayOfMonthAfter(const calendar::Date& date, int after, unsigned day) {
    const year_month month = date.year() / date.month() + months{after};
    return month / std::chrono::day{day};
}

calendar::Date lastDayOfMonthAfter(const calendar::Date& date, int after) {
    const year_month month = date.year() / date.month() + months{after};
    return calendar::Date{month / last};
}

/** Months from the date's month to the first month after its calendar quarter. */
int monthsToQuarterEnd(const calendar::Date& date) {
    return 3 - static_cast<int>((monthOf(date) - 1) % 3);
}

calendar::Date nthWeekdayAfter(calendar::Date date, int count) {
    while (count > 0) {
        date = calendar::addDays(date, 1);
        if (!calendar::isWeekend(date))
            --count;
    }
    return date;
}

calendar::Date firstAfter(const calendar::Date& date, weekday wanted) {
    return calendar::weekdayOnOrAfter(calendar::addDays(date, 1), wanted);
}

calendar::Date canadian(const std::string& remit, const calendar::Date& pay) {
    if (remit == "quarterly")
        return dayOfMonthAfter(pay, monthsToQuarterEnd(pay), 15);
    if (remit == "annual")
        return calendar::makeDate(yearOf(pay) + 1, 1, 15);
    if (remit == "accelerated_1")
        return dayOf(pay) <= 15 ? dayOfMonthAfter(pay, 0, 25) : dayOfMonthAfter(pay, 1, 10);
    if (remit == "accelerated_2") {
        const unsigned day = dayOf(pay);
        const calendar::Date periodEnd = day > 21 ? lastDayOfMonthAfter(pay, 0)
                                                  : dayOfMonthAfter(pay, 0,
                                                                    day <= 7    ? 7
                                                                    : day <= 14 ? 14
                                                                                : 21);
        return nthWeekdayAfter(periodEnd, 3);
    }
    return dayOfMonthAfter(pay, 1, 15);
}

calendar::Date australianQuarterly(const calendar::Date& pay, unsigned decemberQuarterMonth) {
    // The quarter ending December is due later (February for the ATO, January for super guarantee).
    const unsigned month = monthOf(pay);
    const int year = yearOf(pay);
    if (month >= 10)
        return calendar::makeDate(year + 1, decemberQuarterMonth, 28);
    if (month >= 7)
        return calendar::makeDate(year, 10, 28);
    if (month >= 4)
        return calendar::makeDate(year, 7, 28);
    return calendar::makeDate(year, 4, 28);
}

calendar::Date australian(const std::string& remit, const std::string& payee, const calendar::Date& pay) {
    if (payee == kSuperannuationFunds) {
        if (const auto due = paydaySuperDueDate(pay))
            return *due;
        return australianQuarterly(pay, 1);
    }
    if (remit == "quarterly")
        return australianQuarterly(pay, 2);
    if (remit == "annual")
        return calendar::makeDate(monthOf(pay) >= 7 ? yearOf(pay) + 1 : yearOf(pay), 10, 21);
    return dayOfMonthAfter(pay, 1, 21);
}

calendar::Date unitedStates(const std::string& remit, const std::string& payee, const calendar::Date& pay) {
    const bool withholding = payee == kIrsForm941 || payee.ends_with(" withholding");
    if (!withholding || remit == "quarterly")
        return lastDayOfMonthAfter(pay, monthsToQuarterEnd(pay));
    if (remit == "annual")
        return calendar::makeDate(yearOf(pay) + 1, 1, 31);
    if (remit == "semiweekly") {
        const weekday day{sys_days{pay}};
        const bool wednesdayToFriday = day == Wednesday || day == Thursday || day == Friday;
        return firstAfter(pay, wednesdayToFriday ? Wednesday : Friday);
    }
    return dayOfMonthAfter(pay, 1, 15);
}

} // namespace

calendar::Date dueDate(const std::string& country, const std::string& remitType, const std::string& payee,
                       const calendar::Date& payDate) {
    const std::string remit = remitSchedule(remitType);
    if (country == "au")
        return offWeekend(australian(remit, payee, payDate));
    if (country == "us")
        return offWeekend(unitedStates(remit, payee, payDate));
    return offWeekend(canadian(remit, payDate));
}

std::optional<calendar::Date> paydaySuperDueDate(const calendar::Date& payDate) {
    if (sys_days{payDate} < sys_days{calendar::makeDate(2026, 7, 1)})
        return std::nullopt;
    return offWeekend(calendar::addDays(payDate, 7));
}

} // namespace backend::book
