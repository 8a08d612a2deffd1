#include "rules.h"

#include <algorithm>
#include <set>

namespace backend::calendar {

using namespace std::chrono;

namespace {

std::optional<Observance> observanceFor(std::string_view where, std::string_view region) {
    std::size_t pos = 0;
    while (pos < where.size()) {
        const std::size_t end = std::min(where.find(' ', pos), where.size());
        std::string_view token = where.substr(pos, end - pos);
        pos = end + 1;
        Observance observance = Observance::none;
        if (!token.empty()) {
            switch (token.back()) {
            case '+':
                observance = Observance::weekendToMonday;
                break;
            case '~':
                observance = Observance::sundayToMonday;
                break;
            case '-':
                observance = Observance::weekendToNearest;
                break;
            default:
                break;
            }
            if (observance != Observance::none)
                token.remove_suffix(1);
        }
        if (token == region)
            return observance;
    }
    return std::nullopt;
}

Date nextFreeWeekday(Date candidate, const std::set<sys_days>& taken) {
    while (isWeekend(candidate) || taken.contains(sys_days{candidate}))
        candidate = addDays(candidate, 1);
    return candidate;
}

} // namespace

std::vector<Holiday> holidaysOf(const std::vector<HolidayRow>& table, std::string_view region, int year) {
    struct Pending {
        Holiday holiday;
        Observance observance;
    };
    std::vector<Pending> pending;
    for (const HolidayRow& row : table) {
        if (const auto observance = observanceFor(row.where, region))
            pending.push_back(
                {Holiday{row.date(year), std::string(row.nameEn), std::string(row.nameFr), {}}, *observance});
    }
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        return sys_days{a.holiday.date} < sys_days{b.holiday.date};
    });

    // Weekday holidays hold their own days; a moved holiday takes the next weekday left free,
    // so Christmas on a Saturday goes to Monday and Boxing Day on the Sunday to Tuesday.
    std::set<sys_days> taken;
    for (const Pending& p : pending)
        if (!isWeekend(p.holiday.date))
            taken.insert(sys_days{p.holiday.date});

    std::vector<Holiday> result;
    for (Pending& p : pending) {
        const Date date = p.holiday.date;
        const weekday wd{sys_days{date}};
        std::optional<Date> observed;
        switch (p.observance) {
        case Observance::none:
            break;
        case Observance::sundayToMonday:
            if (wd == Sunday)
                observed = nextFreeWeekday(addDays(date, 1), taken);
            break;
        case Observance::weekendToMonday:
            if (wd == Saturday || wd == Sunday)
                observed = nextFreeWeekday(date, taken);
            break;
        case Observance::weekendToNearest:
            if (wd == Saturday)
                observed = addDays(date, -1);
            else if (wd == Sunday)
                observed = addDays(date, 1);
            break;
        }
        if (observed)
            taken.insert(sys_days{*observed});
        p.holiday.observed = observed;
        result.push_back(std::move(p.holiday));
    }
    return result;
}

DateRule fixedDate(unsigned month, unsigned day) {
    return [=](int year) { return makeDate(year, month, day); };
}

DateRule nthWeekdayOf(unsigned month, weekday wd, int n) {
    return [=](int year) { return nthWeekday(year, month, wd, n); };
}

DateRule lastWeekdayOf(unsigned month, weekday wd) {
    return nthWeekdayOf(month, wd, -1);
}

DateRule easterOffset(int offset) {
    return [=](int year) { return addDays(easterSunday(year), offset); };
}

DateRule weekdayBeforeDate(unsigned month, unsigned day, weekday wd) {
    return [=](int year) { return weekdayBefore(makeDate(year, month, day), wd); };
}

DateRule weekdayOnOrAfterDate(unsigned month, unsigned day, weekday wd) {
    return [=](int year) { return weekdayOnOrAfter(makeDate(year, month, day), wd); };
}

DateRule gazettedOr(DateRule rule, std::vector<Date> gazetted) {
    return [rule = std::move(rule), gazetted = std::move(gazetted)](int year) {
        for (const Date& date : gazetted)
            if (yearOf(date) == year)
                return date;
        return rule(year);
    };
}

const std::vector<Region>& canadaProvinces() {
    static const std::vector<Region> regions(core::canadianRegions().begin(), core::canadianRegions().end());
    return regions;
}

const std::vector<Region>& australiaStates() {
    static const std::vector<Region> regions(core::australianRegions().begin(), core::australianRegions().end());
    return regions;
}

} // namespace backend::calendar
