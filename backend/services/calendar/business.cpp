#include "business.h"

#include "backend/services/service.h"
#include "params.h"

#include <array>
#include <charconv>

namespace backend::calendar {

using namespace std::chrono;

namespace {

constexpr int kMaxAdd = 1000;

int addParam(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last || value < -kMaxAdd || value > kMaxAdd)
        throw ServiceError(400, "add: \"" + text + "\" is not a whole number of business days from -" +
                                    std::to_string(kMaxAdd) + " to " + std::to_string(kMaxAdd));
    return value;
}

std::string dayName(const Date& date) {
    static constexpr std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
    return names[weekday{sys_days{date}}.c_encoding()];
}

void appendMembers(core::Json& answer, const core::Json& members) {
    for (const auto& [key, value] : members.items())
        answer[key] = value;
}

core::Json checkAnswer(const BusinessCalendar& calendar, const Date& date) {
    core::Json answer = core::Json::object();
    answer["date"] = isoDate(date);
    answer["is_business_day"] = calendar.isBusinessDay(date);
    if (const auto holiday = calendar.holidayOn(date))
        answer["holiday"] = *holiday;
    answer["day_of_week"] = dayName(date);
    answer["next_business_day"] = isoDate(calendar.nextBusinessDay(date));
    answer["previous_business_day"] = isoDate(calendar.previousBusinessDay(date));
    return answer;
}

core::Json addAnswer(const BusinessCalendar& calendar, const Date& date, int count) {
    const Date result = calendar.addBusinessDays(date, count);
    if (!inCoveredYears(result))
        throw ServiceError(400, "add: " + std::to_string(count) + " business days from " + isoDate(date) +
                                    " lands on " + isoDate(result) + ", outside the years the holiday rules cover (" +
                                    std::to_string(kFirstYear) + " to " + std::to_string(kLastYear) + ")");
    core::Json answer = core::Json::object();
    answer["date"] = isoDate(date);
    answer["add"] = count;
    answer["result_date"] = isoDate(result);
    answer["result_day_of_week"] = dayName(result);
    return answer;
}

core::Json countAnswer(const BusinessCalendar& calendar, const Date& from, const Date& to) {
    if (sys_days{from} > sys_days{to})
        throw ServiceError(400, "from: " + isoDate(from) + " is after to (" + isoDate(to) + ")");
    int business = 0;
    int weekend = 0;
    core::Json holidays = core::Json::array();
    for (Date day = from; sys_days{day} <= sys_days{to}; day = addDays(day, 1)) {
        if (isWeekend(day)) {
            ++weekend;
        } else if (const auto holiday = calendar.holidayOn(day)) {
            holidays.push_back({{"date", isoDate(day)}, {"name_en", *holiday}});
        } else {
            ++business;
        }
    }
    core::Json answer = core::Json::object();
    answer["from"] = isoDate(from);
    answer["to"] = isoDate(to);
    answer["business_days"] = business;
    answer["calendar_days"] = daysBetween(from, to) + 1;
    answer["both_ends_included"] = true;
    answer["weekend_days"] = weekend;
    answer["holidays_on_weekdays"] = holidays.size();
    answer["holidays_in_range"] = std::move(holidays);
    return answer;
}

} // namespace

const std::vector<Holiday>& BusinessCalendar::holidaysOfYear(int year) const {
    auto it = m_years.find(year);
    if (it == m_years.end())
        it = m_years.emplace(year, m_source(year)).first;
    return it->second;
}

std::optional<std::string> BusinessCalendar::holidayOn(const Date& date) const {
    // An observed day can sit in the year before its holiday (January 1 on a Saturday in the US).
    const int year = yearOf(date);
    for (int y : {year, year + 1, year - 1}) {
        for (const Holiday& holiday : holidaysOfYear(y)) {
            if (holiday.date == date)
                return holiday.nameEn;
            if (holiday.observed && *holiday.observed == date)
                return holiday.nameEn + " (observed)";
        }
    }
    return std::nullopt;
}

bool BusinessCalendar::isBusinessDay(const Date& date) const {
    return !isWeekend(date) && !holidayOn(date);
}

Date BusinessCalendar::nextBusinessDay(const Date& date) const {
    Date day = addDays(date, 1);
    while (!isBusinessDay(day))
        day = addDays(day, 1);
    return day;
}

Date BusinessCalendar::previousBusinessDay(const Date& date) const {
    Date day = addDays(date, -1);
    while (!isBusinessDay(day))
        day = addDays(day, -1);
    return day;
}

Date BusinessCalendar::addBusinessDays(const Date& date, int count) const {
    if (count == 0)
        return isBusinessDay(date) ? date : nextBusinessDay(date);
    Date day = date;
    for (int i = 0; i < (count > 0 ? count : -count); ++i)
        day = count > 0 ? nextBusinessDay(day) : previousBusinessDay(day);
    return day;
}

core::Json businessDaysAnswer(const core::Json& params, const BusinessCalendar& calendar, const core::Json& region) {
    const auto from = dateParam(params, "from");
    const auto to = dateParam(params, "to");
    const auto date = dateParam(params, "date");
    const auto add = textParam(params, "add");

    core::Json answer;
    if (from || to) {
        if (!from || !to)
            throw ServiceError(400,
                               std::string(from ? "to" : "from") + ": send both from and to to count business days");
        answer = countAnswer(calendar, *from, *to);
    } else if (!date) {
        throw ServiceError(400, "date: send a date to check (or to add business days to), or from and to to count");
    } else if (add) {
        answer = addAnswer(calendar, *date, addParam(*add));
    } else {
        answer = checkAnswer(calendar, *date);
    }
    appendMembers(answer, region);
    answer["source"] = "Local development backend";
    return answer;
}

} // namespace backend::calendar
