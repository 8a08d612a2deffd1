#include "core/present/format.h"
#include "core/present/internal.h"

#include <array>
#include <charconv>
#include <cmath>

namespace core {
namespace {

constexpr std::size_t kBufferSize = 400; // the fixed form of the largest double plus decimals

std::string fixedDigits(double value, int decimals) {
    std::array<char, kBufferSize> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

std::string shortestForm(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// |x| with exactly `decimals` decimals, rounded from the exact binary value with an exact half
// going away from zero. to_chars rounds exactly but sends ties to even. A tie at d decimals is an
// odd multiple of 2^-(d+1): its exact expansion has d+1 decimals and ends in "25" or "75", so
// dropping the 5 and adding one to the 2 or 7 before it rounds up without any carry.
std::string fixedHalfAway(double magnitude, int decimals) {
    const double scaled = std::ldexp(magnitude, decimals + 1);
    const bool isTie = std::trunc(scaled) == scaled && std::fmod(scaled, 2.0) == 1.0;
    if (!isTie)
        return fixedDigits(magnitude, decimals);
    std::string digits = fixedDigits(magnitude, decimals + 1);
    digits.pop_back();
    ++digits.back();
    return digits;
}

void insertThousandsSeparators(std::string& digits, std::size_t integerLength) {
    if (integerLength <= 3)
        return;
    std::string grouped;
    grouped.reserve(digits.size() + integerLength / 3);
    for (std::size_t i = 0; i < integerLength; ++i) {
        if (i > 0 && (integerLength - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    grouped.append(digits, integerLength, std::string::npos);
    digits = std::move(grouped);
}

template <typename Integer>
std::string integerDigits(Integer value) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string formatMoney(double x) {
    std::string out = x < 0 ? "-$" : "$";
    if (!std::isfinite(x))
        return out + shortestForm(std::fabs(x));
    std::string digits = fixedHalfAway(std::fabs(x), 2);
    insertThousandsSeparators(digits, digits.find('.'));
    return out + digits;
}

std::string trimmedNumberText(double x) {
    if (!std::isfinite(x))
        return shortestForm(x);
    if (std::trunc(x) == x) {
        if (x == 0)
            return "0";
        return std::fabs(x) < 1e21 ? fixedDigits(x, 0) : shortestForm(x);
    }
    std::string digits = fixedHalfAway(std::fabs(x), 4);
    if (digits.find('.') != std::string::npos) {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.')
            digits.pop_back();
    }
    return x < 0 ? "-" + digits : digits;
}

std::string plainNumberText(double x) {
    if (std::trunc(x) == x && std::fabs(x) < 1e15)
        return x == 0 ? "0" : fixedDigits(x, 0);
    return trimmedNumberText(x);
}

std::string formatPercent(double x) {
    return trimmedNumberText(x * 100) + "%";
}

std::string formatPercentValue(double x) {
    return trimmedNumberText(x) + "%";
}

namespace present_detail {

std::string plainNumber(const Json& number) {
    if (number.is_number_unsigned())
        return integerDigits(number.get<std::uint64_t>());
    if (number.is_number_integer())
        return integerDigits(number.get<std::int64_t>());
    return plainNumberText(number.get<double>());
}

} // namespace present_detail
} // namespace core
