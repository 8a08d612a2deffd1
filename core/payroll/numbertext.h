#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

/** The trimmed text read as a decimal number ("12", "-25", "37.5"); none when it is not one. */
[[nodiscard]] std::optional<double> readDecimal(std::string_view typed);

/** The trimmed text as a decimal number, 0 when it does not read as one. */
[[nodiscard]] double decimalOrZero(std::string_view typed);

/** The shortest decimal text that reads back to the same real, whole numbers with ".0" (4 gives 4.0). */
[[nodiscard]] std::string realText(double value);

} // namespace core
