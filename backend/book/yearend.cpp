#include "yearend.h"

#include "backend/book/countries.h"
#include "backend/book/openingfigures.h"
#include "backend/book/runorder.h"
#include "backend/book/yearendparts.h"

#include <algorithm>
#include <map>

namespace backend::book {

Cents EmployeeYear::total(const std::function<Cents(const LineFigures&)>& figure, std::string_view openingKey) const {
    Cents sum = openingKey.empty() ? 0 : keyed(opening, openingKey);
    for (const auto& [payDate, figures] : lines)
        sum += figure(figures);
    return sum;
}

Cents EmployeeYear::gross() const {
    return total([](const LineFigures& f) { return f.gross; }, "gross");
}

Cents EmployeeYear::deduction(std::string_view key) const {
    return total([key](const LineFigures& f) { return f.deduction(key); }, key);
}

std::string EmployeeYear::region(const core::Json& business) const {
    if (!lines.empty() && !lines.back().second.region.empty())
        return lines.back().second.region;
    return record ? regionOf(*record, business) : textAt(business, "region");
}

std::vector<EmployeeYear> employeesPaidIn(const YearEndInput& input, const TaxYear& year) {
    std::vector<EmployeeYear> employees;
    std::map<std::string, std::size_t> slots;
    auto slot = [&](const std::string& id) -> EmployeeYear& {
        const auto [it, added] = slots.try_emplace(id, employees.size());
        if (added) {
            employees.emplace_back().id = id;
            employees.back().record = employeeById(input.employees, id);
        }
        return employees[it->second];
    };
    for (const BookRun* run : runsByPayDate(input.runs)) {
        const std::string payDate = textAt(run->run, "pay_date");
        if (!isFinal(*run) || !year.dates.contains(payDate))
            continue;
        for (const core::Json& line : run->lines) {
            LineFigures figures = lineFigures(line);
            EmployeeYear& employee = slot(figures.employeeId);
            employee.name = figures.employeeName;
            employee.lines.emplace_back(payDate, std::move(figures));
        }
    }
    for (const core::Json& record : input.employees) {
        const bool quebec = regionOf(record, input.business) == "QC";
        KeyedCents opening = openingFigures(record, year.openingKey, quebec);
        if (std::any_of(opening.begin(), opening.end(), [](const auto& figure) { return figure.second != 0; }))
            slot(textAt(record, "id")).opening = std::move(opening);
    }
    for (EmployeeYear& employee : employees) {
        if (employee.record)
            employee.name = textAt(*employee.record, "name");
    }
    std::sort(employees.begin(), employees.end(), [](const EmployeeYear& a, const EmployeeYear& b) {
        return a.name != b.name ? a.name < b.name : a.id < b.id;
    });
    return employees;
}

int nearestRateYear(const std::vector<int>& years, int year) {
    int best = *std::min_element(years.begin(), years.end());
    for (const int candidate : years) {
        if (candidate <= year && candidate > best)
            best = candidate;
    }
    return best;
}

core::Json yearEnd(const YearEndInput& input) {
    const std::string country = countryOf(input.business);
    const TaxYear year = yearEndTaxYear(country, input.year);
    core::Json pack = {{"year", input.year}, {"country", country}, {"from", year.dates.from}, {"to", year.dates.to}};
    if (country == "au") {
        pack["financial_year"] = year.name;
        addAustralianPack(input, year, pack);
    } else if (country == "us") {
        addUnitedStatesPack(input, year, pack);
    } else {
        addCanadianPack(input, year, pack);
    }
    return pack;
}

} // namespace backend::book
