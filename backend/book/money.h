#pragma once

#include "core/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace backend::book {

/** Money in whole cents: every sum of the book is made in these. */
using Cents = std::int64_t;

/** A JSON amount in cents (absent or not a number: 0), rounded as `toHundredths` rounds. */
[[nodiscard]] Cents cents(const core::Json& amount);
[[nodiscard]] Cents centsAt(const core::Json& object, std::string_view key);
/** The JSON number of an amount in cents (or of hours in hundredths). */
[[nodiscard]] core::Json amountJson(Cents amount);
/** An amount as files and the payroll services write it: "1234.50", "-0.05". */
[[nodiscard]] std::string centsText(Cents amount);

/** Hours in hundredths of an hour. */
using HourHundredths = std::int64_t;

/** A decimal amount (money or hours) in hundredths, an exact half going away from zero. */
[[nodiscard]] std::int64_t toHundredths(double value);
/** value × numerator / denominator, rounded to the nearest whole, a half going away from zero. */
[[nodiscard]] std::int64_t scaleRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator);

/** "$1,234.56", "-$25.00": money in a message, as the app writes it. */
[[nodiscard]] std::string moneyText(Cents amount);
/** "12.0", "12.5", "12.25": hours as a message shows them. */
[[nodiscard]] std::string hoursText(HourHundredths hours);

} // namespace backend::book
