#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

namespace core {

[[nodiscard]] std::string humanizeLabel(std::string_view key);
[[nodiscard]] std::string humanizeValue(std::string_view value);
[[nodiscard]] std::string formatMoney(double x);
/** A fraction as a percentage: 0.13 gives 13%. */
[[nodiscard]] std::string formatPercent(double x);
/** A value that already is a percentage: 13 gives 13%. */
[[nodiscard]] std::string formatPercentValue(double x);
/** YYYY-MM-DD as "Mon, Jan 5, 2026"; any other text comes back unchanged. */
[[nodiscard]] std::string formatHumanDate(std::string_view text);

[[nodiscard]] bool isMoneyKey(std::string_view key);
[[nodiscard]] std::string plainNumberText(double x);
[[nodiscard]] std::string trimmedNumberText(double x);
/** The display text of one scalar answer value, chosen by its key and type. */
[[nodiscard]] std::string formatScalar(std::string_view key, const Json& value);

/** The default text form of a JSON value: 12, 2.0, true, null, [a, b], {k: v}. */
[[nodiscard]] std::string defaultText(const Json& value);
/** Whether a text is a YYYY-MM-DD calendar date pattern (nothing else). */
[[nodiscard]] bool isIsoDate(std::string_view text);
/** "Jan" … "Dec" for months 1–12. */
[[nodiscard]] std::string_view shortMonthName(int month);

} // namespace core
