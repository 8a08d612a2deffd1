#include "core/payroll/numbertext.h"

#include "core/text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace core {

std::optional<double> readDecimal(std::string_view typed) {
    const std::string text = trim(typed);
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double decimalOrZero(std::string_view typed) {
    return readDecimal(typed).value_or(0.0);
}

std::string realText(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace core
