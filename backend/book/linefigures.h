#pragma once

#include "backend/book/money.h"
#include "core/json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend::book {

using KeyedCents = std::vector<std::pair<std::string, Cents>>;

/** @brief The figures of one run line in cents (hours in hundredths), read once for files and sums. */
struct LineFigures {
    std::string employeeId;
    std::string employeeName;
    std::string employeeNumber;
    std::string region; // the province or state the taxes used
    Cents gross = 0;
    Cents net = 0;
    Cents employerCost = 0;
    Cents tips = 0;
    Cents earnings = 0;             // earning adjustments
    Cents adjustmentDeductions = 0; // deduction adjustments, before-tax ones included
    Cents pretax = 0;               // before-tax deduction adjustments
    Cents vacationPayout = 0;
    bool hourly = false;           // paid by the hour: the hour figures below are set
    std::int64_t regularHours = 0; // hundredths of an hour
    std::int64_t overtimeHours = 0;
    std::int64_t leaveHours = 0;
    Cents hourlyRate = 0;
    Cents regularPay = 0;
    Cents overtimePay = 0;
    Cents leavePay = 0;
    KeyedCents deductions; // the period's withholdings and contributions, in their stored order
    KeyedCents employer;   // the employer's contributions, without their total
    Cents totalDeductions = 0;
    Cents employerContributions = 0;

    [[nodiscard]] Cents deduction(std::string_view key) const;
    [[nodiscard]] Cents employerPart(std::string_view key) const;
};

[[nodiscard]] LineFigures lineFigures(const core::Json& line);

/** Adds `amount` under `key`, keeping the order in which keys first came. */
void addKeyed(KeyedCents& sums, std::string_view key, Cents amount);
[[nodiscard]] Cents keyed(const KeyedCents& sums, std::string_view key);
[[nodiscard]] Cents sumOf(const KeyedCents& sums);
/** The sums as a JSON object of amounts, in their order. */
[[nodiscard]] core::Json toJson(const KeyedCents& sums);

} // namespace backend::book
