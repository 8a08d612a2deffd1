#include "periods.h"

#include "backend/book/bookerror.h"
#include "backend/services/calendar/date.h"

#include <cstdio>

namespace backend::book {
namespace {

calendar::Date requireDate(std::string_view text) {
    const auto date = calendar::parseIsoDate(text);
    if (!date)
        throw BookError(400, "The date \"" + std::string(text) + "\" is not a real date written YYYY-MM-DD.");
    return *date;
}

TaxYear calendarTaxYear(int year) {
    const std::string digits = std::to_string(year);
    return {{digits + "-01-01", digits + "-12-31"}, year, digits};
}

TaxYear australianTaxYear(int startYear) {
    char name[16];
    std::snprintf(name, sizeof name, "%d-%02d", startYear, (startYear + 1) % 100);
    return {{std::to_string(startYear) + "-07-01", std::to_string(startYear + 1) + "-06-30"},
            std::string(name),
            std::to_string(startYear)};
}

} // namespace

DateRange readDateRange(std::string_view from, std::string_view to) {
    (void)requireDate(from);
    (void)requireDate(to);
    if (from > to)
        throw BookError(400,
                        "The period starts on " + std::string(from) + ", after it ends on " + std::string(to) + ".");
    return {std::string(from), std::string(to)};
}

TaxYear taxYearOn(std::string_view country, std::string_view date) {
    const calendar::Date day = requireDate(date);
    const int year = calendar::yearOf(day);
    if (country != "au")
        return calendarTaxYear(year);
    return australianTaxYear(static_cast<unsigned>(day.month()) >= 7 ? year : year - 1);
}

TaxYear yearEndTaxYear(std::string_view country, int year) {
    if (year < 2000 || year > 2100)
        throw BookError(400, "Year-end packs cover the years 2000 to 2100.");
    return country == "au" ? australianTaxYear(year - 1) : calendarTaxYear(year);
}

} // namespace backend::book
