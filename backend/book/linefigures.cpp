#include "linefigures.h"

#include "backend/book/records.h"

namespace backend::book {
namespace {

void readHourly(const core::Json& hourly, LineFigures& figures) {
    figures.hourly = hourly.is_object();
    figures.regularHours = centsAt(hourly, "regular_hours");
    figures.overtimeHours = centsAt(hourly, "overtime_hours");
    figures.leaveHours = centsAt(hourly, "leave_hours");
    figures.hourlyRate = centsAt(hourly, "hourly_rate");
    figures.regularPay = centsAt(hourly, "regular_pay");
    figures.overtimePay = centsAt(hourly, "overtime_pay");
    figures.leavePay = centsAt(hourly, "leave_pay");
}

void readPeriod(const core::Json& period, LineFigures& figures) {
    if (!period.is_object())
        return;
    for (const auto& [key, value] : period.items()) {
        if (key == "gross" || key == "net_pay" || key == "total_deductions" || !value.is_number())
            continue;
        figures.deductions.emplace_back(key, cents(value));
    }
    const core::Json& employer = member(period, "employer");
    if (employer.is_object()) {
        for (const auto& [key, value] : employer.items()) {
            if (key != "total_contributions" && value.is_number())
                figures.employer.emplace_back(key, cents(value));
        }
    }
}

} // namespace

Cents LineFigures::deduction(std::string_view key) const {
    return keyed(deductions, key);
}

Cents LineFigures::employerPart(std::string_view key) const {
    return keyed(employer, key);
}

LineFigures lineFigures(const core::Json& line) {
    LineFigures figures;
    figures.employeeId = textAt(line, "employee_id");
    figures.employeeName = textAt(line, "employee_name");
    if (figures.employeeName.empty())
        figures.employeeName = textAt(line, "name");
    figures.employeeNumber = textAt(line, "employee_number");
    figures.region = textAt(line, "region");
    figures.gross = centsAt(line, "gross");
    figures.net = centsAt(line, "net");
    figures.employerCost = centsAt(line, "employer_cost");
    figures.earnings = centsAt(line, "earnings");
    figures.adjustmentDeductions = centsAt(line, "adjustment_deductions");
    figures.pretax = centsAt(line, "pretax_deductions");
    const core::Json& inputs = member(line, "inputs");
    figures.tips = centsAt(inputs, "tips");
    figures.vacationPayout = centsAt(inputs, "vacation_payout");
    readHourly(member(inputs, "hourly"), figures);
    const core::Json& period = member(member(line, "result"), "period");
    readPeriod(period, figures);
    // The net is the reference: whatever lies between gross and net was deducted.
    figures.totalDeductions = figures.gross - figures.net;
    figures.employerContributions = figures.employerCost - figures.gross;
    return figures;
}

void addKeyed(KeyedCents& sums, std::string_view key, Cents amount) {
    for (auto& [name, sum] : sums) {
        if (name == key) {
            sum += amount;
            return;
        }
    }
    sums.emplace_back(std::string(key), amount);
}

Cents keyed(const KeyedCents& sums, std::string_view key) {
    for (const auto& [name, sum] : sums) {
        if (name == key)
            return sum;
    }
    return 0;
}

Cents sumOf(const KeyedCents& sums) {
    Cents total = 0;
    for (const auto& [name, sum] : sums)
        total += sum;
    return total;
}

core::Json toJson(const KeyedCents& sums) {
    core::Json out = core::Json::object();
    for (const auto& [name, sum] : sums)
        out[name] = amountJson(sum);
    return out;
}

} // namespace backend::book
