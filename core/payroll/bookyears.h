#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

/** The years a payroll page offers, newest first: next year down to three years back. */
[[nodiscard]] std::vector<int> bookYears(int currentYear);

/** A tax year's name: Australian financial years run from July ("2025-26"), the others are calendar years. */
[[nodiscard]] std::string taxYearName(std::string_view country, int year);

/** The tax year a date falls in, by the year it starts in: an Australian March 2026 is in 2025. */
[[nodiscard]] int taxYearOf(std::string_view country, int year, int month);

} // namespace core
