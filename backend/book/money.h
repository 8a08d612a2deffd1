#pragma once

#include "core/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace backend::book {

/** Money in whole cents: every sum of the book is made in these. */
using Cents = std::int64_t;

/** A JSON amount in cents (absent or not a number: 0). */
[[nodiscard]] Cents cents(const core::Json& amount);
[[nodiscard]] Cents centsAt(const core::Json& object, std::string_view key);
/** The JSON number of an amount, rounded to the cent. */
[[nodiscard]] core::Json amountJson(Cents amount);
/** An amount as files write it: "1234.50", "-0.05". */
[[nodiscard]] std::string centsText(Cents amount);

/** Hours in hundredths of an hour. */
using HourHundredths = std::int64_t;

/** A decimal amount (money or hours) in hundredths, an exact half going away from zero. */
[[nodiscard]] std::int64_t toHundredths(double value);
/** Hundredths back to the JSON number a reply carries. */
[[nodiscard]] double fromHundredths(std::int64_t hundredths);
/** value × numerator / denominator, rounded to the nearest whole, a half going away from zero. */
[[nodiscard]] std::int64_t scaleRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator);

/** "$1,234.56", "-$25.00": money as a message shows it. */
[[nodiscard]] std::string moneyText(Cents cents);
/** "1234.56", "-25.00": the plain decimal a payroll service reads. */
[[nodiscard]] std::string decimalText(std::int64_t hundredths);
/** "12.0", "12.5", "12.25": hours as a message shows them. */
[[nodiscard]] std::string hoursText(HourHundredths hours);

} // namespace backend::book
