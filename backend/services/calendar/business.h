#pragma once

#include "core/json.h"
#include "rules.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace backend::calendar {

/** @brief Business days of one jurisdiction: weekdays that are not one of its holidays (observed dates). */
class BusinessCalendar {
public:
    using HolidaySource = std::function<std::vector<Holiday>(int year)>;
    explicit BusinessCalendar(HolidaySource source) : m_source(std::move(source)) {}

    /** The holiday kept on that day ("… (observed)" for a substitute day), or none. */
    [[nodiscard]] std::optional<std::string> holidayOn(const Date& date) const;
    [[nodiscard]] bool isBusinessDay(const Date& date) const;
    [[nodiscard]] Date nextBusinessDay(const Date& date) const;
    [[nodiscard]] Date previousBusinessDay(const Date& date) const;
    /** N business days after (before, when negative) the date; 0 gives the date itself or the next business day. */
    [[nodiscard]] Date addBusinessDays(const Date& date, int count) const;

private:
    const std::vector<Holiday>& holidaysOfYear(int year) const;

    HolidaySource m_source;
    mutable std::map<int, std::vector<Holiday>> m_years;
};

/**
 * The answer of a business-day service in its three modes: check "date", add "add" business days
 * to "date", or count "from"–"to" (both ends included). `region` members (province/state,
 * jurisdiction) go after the mode's figures.
 */
[[nodiscard]] core::Json businessDaysAnswer(const core::Json& params, const BusinessCalendar& calendar,
                                            const core::Json& region);

} // namespace backend::calendar
