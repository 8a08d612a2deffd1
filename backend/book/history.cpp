#include "history.h"

#include "backend/book/countries.h"
#include "backend/book/linefigures.h"
#include "backend/book/openingfigures.h"
#include "backend/book/periods.h"
#include "backend/book/runorder.h"

#include <algorithm>
#include <vector>

namespace backend::book {
namespace {

std::vector<const char*> deductionKeys(const std::string& country, bool quebec) {
    if (country == "au")
        return {"payg", "super"};
    if (country == "us")
        return {"federal_tax", "state_tax", "social_security", "medicare"};
    if (quebec)
        return {"federal_tax", "provincial_tax", "qpp", "qpp2", "ei", "qpip"};
    return {"federal_tax", "provincial_tax", "cpp", "cpp2", "ei"};
}

core::Json yearTotals(const HistoryInput& input, const TaxYear& year, const std::string& id) {
    const std::string country = countryOf(input.business);
    const bool quebec = regionOf(input.employee, input.business) == "QC";
    KeyedCents totals{{"gross", 0}};
    for (const char* key : deductionKeys(country, quebec))
        addKeyed(totals, key, 0);
    Cents net = 0;
    for (const auto& [key, amount] : openingFigures(input.employee, year.openingKey, quebec)) {
        if (key == "net")
            net += amount;
        else
            addKeyed(totals, key, amount);
    }
    for (const BookRun& run : input.runs) {
        if (!isFinal(run) || !year.dates.contains(textAt(run.run, "pay_date")))
            continue;
        for (const core::Json& line : run.lines) {
            if (textAt(line, "employee_id") != id)
                continue;
            const LineFigures figures = lineFigures(line);
            addKeyed(totals, "gross", figures.gross);
            for (const auto& [key, amount] : figures.deductions)
                addKeyed(totals, key, amount);
            if (country == "au")
                addKeyed(totals, "super", figures.employerPart("superannuation"));
            net += figures.net;
        }
    }
    core::Json out = core::Json::object();
    for (const auto& [key, amount] : totals)
        out[key] = amountJson(amount);
    out["net"] = amountJson(net);
    return out;
}

core::Json ratesNewestFirst(const core::Json& rates) {
    std::vector<core::Json> list(rates.rbegin(), rates.rend());
    std::stable_sort(list.begin(), list.end(), [](const core::Json& a, const core::Json& b) {
        return textAt(a, "effective_from") > textAt(b, "effective_from");
    });
    return list;
}

core::Json payEntries(const std::vector<BookRun>& runs, const std::string& id) {
    core::Json entries = core::Json::array();
    const std::vector<const BookRun*> ordered = runsByPayDate(runs);
    for (auto run = ordered.rbegin(); run != ordered.rend(); ++run) {
        const core::Json& record = (*run)->run;
        for (const core::Json& line : (*run)->lines) {
            if (textAt(line, "employee_id") != id)
                continue;
            const std::string kind = textAt(record, "kind");
            core::Json entry = {{"run_id", textAt(record, "id")},
                                {"pay_date", textAt(record, "pay_date")},
                                {"kind", kind.empty() ? "regular" : kind},
                                {"status", textAt(record, "status")}};
            const std::string label = textAt(record, "status") == "voided" ? "voided" : textAt(record, "label");
            if (!label.empty())
                entry["label"] = label;
            entry["figures"] = {{"gross", amountJson(centsAt(line, "gross"))},
                                {"net", amountJson(centsAt(line, "net"))}};
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

} // namespace

core::Json employeeHistory(const HistoryInput& input) {
    const std::string id = textAt(input.employee, "id");
    const TaxYear year = taxYearOn(countryOf(input.business), input.today);
    return {{"employee_id", id},
            {"year", year.name},
            {"totals", yearTotals(input, year, id)},
            {"rates", ratesNewestFirst(input.rates)},
            {"entries", payEntries(input.runs, id)}};
}

} // namespace backend::book
