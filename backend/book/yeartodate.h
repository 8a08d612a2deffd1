#pragma once

#include "amounts.h"
#include "backend/services/calendar/date.h"
#include "core/json.h"

#include <string>
#include <vector>

namespace backend::book {

/** @brief A tax year: the opening_ytd key and its first and last days. */
struct TaxYear {
    std::string key; // "2026"; an Australian financial year by the year it starts in
    calendar::Date first;
    calendar::Date last;
};
/** Canada and the United States tax by calendar year; Australia from 1 July to 30 June. */
[[nodiscard]] TaxYear taxYearOf(const std::string& country, const calendar::Date& payDate);

/** @brief A line of a final regular run recorded before, with the pay date of its run. */
struct EarlierLine {
    std::string payDate;
    core::Json line;
};

/** The year-to-date keys of a country's lines; Quebec's pension keys are QPP's. */
[[nodiscard]] std::vector<std::string> yearToDateKeys(const std::string& country, bool quebec);

/** What one stored line adds to each year-to-date key. */
[[nodiscard]] Amounts lineYearToDate(const core::Json& line, const std::vector<std::string>& keys);

/** @brief Where an employee stands in the tax year before this run. */
struct YearToDate {
    Amounts before;
    int earlierLines = 0;
    HourHundredths regularHours = 0;
    HourHundredths overtimeHours = 0;
    HourHundredths leaveHours = 0;
    Cents ordinaryTimeThisQuarter = 0; // Australia's super is capped by the quarter
};

/** The employee's opening figures of the tax year plus their earlier lines that fall in it. */
[[nodiscard]] YearToDate yearToDate(const core::Json& employee, const std::vector<std::string>& keys,
                                    const TaxYear& year, const calendar::Date& payDate,
                                    const std::vector<const EarlierLine*>& earlier);

} // namespace backend::book
