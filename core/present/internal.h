#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

// Helpers shared by the files of the present module; not part of its interface.
namespace core::present_detail {

/** How a number is written, chosen by its key alone. */
enum class NumberForm { percentValue, percent, money, plain };

/** The number form that `formatScalar` uses for a key. */
[[nodiscard]] NumberForm numberFormFor(std::string_view key);

/** `formatScalar` with the key's number form already chosen (used where keys repeat). */
[[nodiscard]] std::string formatScalarAs(NumberForm form, const Json& value);

/** Upper-cases the first character (ASCII and Latin-1 letters); the rest stays as it is. */
[[nodiscard]] std::string upperFirst(std::string_view text);

/** A JSON number as a double (integers converted). */
[[nodiscard]] inline double numberValue(const Json& number) {
    return number.get<double>();
}

/** `plainNumberText` of a JSON number; integers keep all their digits, even beyond 2^53. */
[[nodiscard]] std::string plainNumber(const Json& number);

/** Whether a UTF-8 text is longer than `units` UTF-16 code units. */
[[nodiscard]] bool isLongerThan(const std::string& text, std::size_t units);

/** Whether a key x_rate has the key x_percent beside it in the same object. */
[[nodiscard]] bool hasPercentTwin(const Json& object, std::string_view key);

/** Appends the default text form of a value. */
void appendDefaultText(std::string& out, const Json& value);

} // namespace core::present_detail
