#include "stubrows.h"

#include "core/forms/jsonread.h"
#include "core/payroll/prettykey.h"
#include "core/present/format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace core {
namespace {

const Json kNothing;

const Json& at(const Json& object, std::string_view key) {
    if (!object.is_object())
        return kNothing;
    const auto it = object.find(key);
    return it == object.end() ? kNothing : *it;
}

double number(const Json& value) {
    return value.is_number() ? value.get<double>() : 0.0;
}

std::string money(const Json& value) {
    return formatMoney(number(value));
}

class StubBuilder {
public:
    explicit StubBuilder(const Json& line) : m_line(line) {}

    std::vector<StubRow> build() && {
        nameRows();
        earningRows();
        amount("Gross pay", at(m_line, "gross"));
        deductionRows();
        totalRows();
        yearToDateRows();
        hoursRows();
        return std::move(m_rows);
    }

private:
    void add(StubRow::Kind kind, std::string label, std::string value = {}, bool bold = false) {
        m_rows.push_back({kind, std::move(label), std::move(value), bold});
    }
    void amount(std::string label, const Json& value, bool bold = false) {
        add(StubRow::Kind::amount, std::move(label), money(value), bold);
    }

    void nameRows() {
        const Json& name = at(m_line, "employee_name").is_null() ? at(m_line, "name") : at(m_line, "employee_name");
        add(StubRow::Kind::name, name.is_null() ? std::string() : textForm(name), {}, true);
        const Json& cycle = at(m_line, "cycle_number");
        if (cycle.is_null())
            return;
        const Json& periods = at(m_line, "pay_periods");
        add(StubRow::Kind::caption, "Pay cycle " + textForm(cycle) +
                                        (periods.is_null() ? std::string() : " of " + textForm(periods)) +
                                        " this year");
    }

    void earningRows() {
        const Json& inputs = at(m_line, "inputs");
        const Json& hourly = at(inputs, "hourly");
        if (hourly.is_object()) {
            const std::string rate = money(at(hourly, "hourly_rate"));
            amount("Regular hours " + num(number(at(hourly, "regular_hours"))) + " h at " + rate + " an hour",
                   at(hourly, "regular_pay"));
            const double overtime = number(at(hourly, "overtime_hours"));
            if (overtime > 0)
                amount("Overtime hours " + num(overtime) + " h at " + rate + " an hour times " +
                           num(number(at(hourly, "overtime_multiplier"))),
                       at(hourly, "overtime_pay"));
            const double leave = number(at(hourly, "leave_hours"));
            if (leave > 0)
                amount("Paid leave " + num(leave) + " h at " + rate + " an hour", at(hourly, "leave_pay"));
        }
        if (number(at(inputs, "tips")) > 0)
            amount("Tips", at(inputs, "tips"));
        adjustmentRows("earning");
        if (number(at(inputs, "vacation_payout")) > 0)
            amount("Vacation pay paid out", at(inputs, "vacation_payout"));
    }

    void adjustmentRows(std::string_view kind) {
        const Json& adjustments = at(at(m_line, "inputs"), "adjustments");
        if (!adjustments.is_array())
            return;
        for (const Json& adjustment : adjustments) {
            const Json& adjustmentKind = at(adjustment, "kind");
            if (adjustmentKind.is_string() && adjustmentKind.get<std::string>() == kind)
                amount(textForm(at(adjustment, "label")), at(adjustment, "amount"));
        }
    }

    const Json& figures() const {
        const Json& result = at(m_line, "result");
        const Json& period = at(result, "period");
        return period.is_object() ? period : at(result, "per_period");
    }

    void deductionRows() {
        const Json& result = at(m_line, "result");
        const Json& source = figures().is_object() ? figures() : result;
        static constexpr std::array<std::string_view, 4> kFigureTotals{"gross", "net_pay", "employer",
                                                                       "total_deductions"};
        static constexpr std::array<std::string_view, 7> kResultTotals{
            "gross_per_period", "net_pay", "employer_cost", "year", "pay_periods", "gross_annual", "period_number"};
        const bool fromFigures = figures().is_object();
        if (source.is_object()) {
            for (const auto& [key, value] : source.items()) {
                const bool total = fromFigures ? contains(kFigureTotals, key) : contains(kResultTotals, key);
                if (!total && value.is_number() && value.get<double>() != 0)
                    amount(prettyKey(key), value);
            }
        }
        adjustmentRows("deduction");
    }

    void totalRows() {
        const Json& figureSet = figures();
        if (figureSet.is_object() && figureSet.contains("total_deductions"))
            amount("Total deductions", at(figureSet, "total_deductions"));
        amount("Net pay", at(m_line, "net"), true);
        const Json& employer = at(figureSet, "employer");
        if (employer.is_object() && employer.contains("total_contributions"))
            amount("Employer contributions", at(employer, "total_contributions"));
        amount("Total cost to the business", at(m_line, "employer_cost"));
    }

    void yearToDateRows() {
        const Json& ytd = at(at(m_line, "result"), "ytd_after");
        if (!ytd.is_object())
            return;
        add(StubRow::Kind::heading, "Year to date after this run", {}, true);
        if (ytd.contains("gross"))
            amount("Gross year to date", at(ytd, "gross"));
        if (ytd.contains("cpp"))
            amount("CPP year to date", at(ytd, "cpp"));
        if (number(at(ytd, "cpp2")) > 0)
            amount("CPP2 year to date", at(ytd, "cpp2"));
        if (ytd.contains("ei"))
            amount("EI year to date", at(ytd, "ei"));
    }

    void hoursRows() {
        const Json& hours = at(m_line, "ytd_hours");
        if (!hours.is_object())
            return;
        add(StubRow::Kind::heading, "Hours year to date", {}, true);
        add(StubRow::Kind::text, "Regular hours year to date", num(number(at(hours, "regular_hours"))) + " h");
        const double overtime = number(at(hours, "overtime_hours"));
        if (overtime > 0)
            add(StubRow::Kind::text, "Overtime hours year to date", num(overtime) + " h");
        add(StubRow::Kind::text, "Total hours year to date", num(number(at(hours, "total_hours"))) + " h");
    }

    template <std::size_t N>
    static bool contains(const std::array<std::string_view, N>& keys, std::string_view key) {
        for (std::string_view k : keys) {
            if (k == key)
                return true;
        }
        return false;
    }

    const Json& m_line;
    std::vector<StubRow> m_rows;
};

} // namespace

std::vector<StubRow> payStubRows(const Json& line) {
    return StubBuilder(line).build();
}

std::string num(double value) {
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    std::string text(buffer.data(), result.ptr);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

} // namespace core
