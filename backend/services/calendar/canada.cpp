#include "rules.h"

namespace backend::calendar {

using namespace std::chrono;

namespace {

// General (statutory) holidays of the Canada Labour Code ("FED") and of each province's or
// territory's employment standards law, for 2024–2028. Weekend marks: "+" a Saturday or Sunday
// date is observed on the next free weekday; "~" only a Sunday date moves, to the Monday (the
// Holidays Act rule for Canada Day, Quebec's rule for June 24 and July 1).
const std::vector<HolidayRow>& canadaTable() {
    static const std::vector<HolidayRow> table = {
        {"New Year's Day", "Jour de l'An", fixedDate(1, 1), "FED+ AB+ BC+ MB+ NB+ NL+ NS+ NT+ NU+ ON+ PE+ QC+ SK+ YT+"},
        {"Family Day", "Fête de la famille", nthWeekdayOf(2, Monday, 3), "AB BC NB ON SK"},
        {"Louis Riel Day", "Journée Louis Riel", nthWeekdayOf(2, Monday, 3), "MB"},
        {"Islander Day", "Fête des Insulaires", nthWeekdayOf(2, Monday, 3), "PE"},
        {"Heritage Day", "Jour du patrimoine", nthWeekdayOf(2, Monday, 3), "NS"},
        {"Good Friday", "Vendredi saint", easterOffset(-2), "FED AB BC MB NB NL NS NT NU ON PE QC SK YT"},
        {"Victoria Day", "Fête de la Reine", weekdayBeforeDate(5, 25, Monday), "FED AB BC MB NT NU ON SK YT"},
        {"National Patriots' Day", "Journée nationale des patriotes", weekdayBeforeDate(5, 25, Monday), "QC"},
        {"National Indigenous Peoples Day", "Journée nationale des peuples autochtones", fixedDate(6, 21), "NT YT"},
        {"Fête nationale du Québec", "Fête nationale du Québec", fixedDate(6, 24), "QC~"},
        {"Canada Day", "Fête du Canada", fixedDate(7, 1), "FED+ AB~ BC~ MB~ NB~ NS~ NT~ NU~ ON~ PE+ QC~ SK+ YT+"},
        {"Memorial Day and Canada Day", "Jour du Souvenir de Terre-Neuve et fête du Canada", fixedDate(7, 1), "NL+"},
        {"Nunavut Day", "Jour du Nunavut", fixedDate(7, 9), "NU"},
        {"Civic Holiday", "Congé civique", nthWeekdayOf(8, Monday, 1), "NT NU"},
        {"British Columbia Day", "Jour de la Colombie-Britannique", nthWeekdayOf(8, Monday, 1), "BC"},
        {"New Brunswick Day", "Fête du Nouveau-Brunswick", nthWeekdayOf(8, Monday, 1), "NB"},
        {"Saskatchewan Day", "Fête de la Saskatchewan", nthWeekdayOf(8, Monday, 1), "SK"},
        {"Discovery Day", "Jour de la Découverte", nthWeekdayOf(8, Monday, 3), "YT"},
        {"Labour Day", "Fête du Travail", nthWeekdayOf(9, Monday, 1), "FED AB BC MB NB NL NS NT NU ON PE QC SK YT"},
        {"National Day for Truth and Reconciliation", "Journée nationale de la vérité et de la réconciliation",
         fixedDate(9, 30), "FED+ BC MB+ NT NU PE YT"},
        {"Thanksgiving", "Action de grâce", nthWeekdayOf(10, Monday, 2), "FED AB BC MB NT NU ON QC SK YT"},
        {"Remembrance Day", "Jour du Souvenir", fixedDate(11, 11), "FED+ AB+ BC NB NL+ NS+ NT NU PE+ SK+ YT+"},
        {"Christmas Day", "Noël", fixedDate(12, 25), "FED+ AB+ BC+ MB+ NB+ NL+ NS+ NT+ NU+ ON+ PE+ QC+ SK+ YT+"},
        {"Boxing Day", "Lendemain de Noël", fixedDate(12, 26), "FED+ ON+"},
    };
    return table;
}

} // namespace

std::vector<Holiday> canadaHolidays(int year, std::string_view province) {
    return holidaysOf(canadaTable(), province.empty() ? std::string_view("FED") : province, year);
}

} // namespace backend::calendar
