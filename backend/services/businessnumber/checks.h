#pragma once

// The public check-digit rules of business identifiers; constexpr so that sample registers can be
// proven valid at compile time.

#include <array>
#include <string>
#include <string_view>

namespace backend::bn {

constexpr bool allDigits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

/** Luhn mod 10 (the rule of the CRA business number): the last digit is the check digit. */
constexpr bool luhnValid(std::string_view digits) {
    if (!allDigits(digits))
        return false;
    int sum = 0;
    bool doubled = false;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int d = *it - '0';
        if (doubled)
            d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

/** ABN: subtract 1 from the first digit, weigh by 10, 1, 3, …, 19; the sum is a multiple of 89. */
constexpr bool abnValid(std::string_view digits) {
    if (digits.size() != 11 || !allDigits(digits))
        return false;
    constexpr std::array<int, 11> weights{10, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += ((digits[i] - '0') - (i == 0 ? 1 : 0)) * weights[i];
    return sum % 89 == 0;
}

/** ACN: weigh the first eight digits by 8 down to 1; the ninth is the complement of the sum mod 10. */
constexpr bool acnValid(std::string_view digits) {
    if (digits.size() != 9 || !allDigits(digits))
        return false;
    int sum = 0;
    for (std::size_t i = 0; i < 8; ++i)
        sum += (digits[i] - '0') * static_cast<int>(8 - i);
    return (10 - sum % 10) % 10 == digits[8] - '0';
}

/** The IRS campuses that assign a two-digit EIN prefix, joined by " or "; empty for a prefix none assigns. */
[[nodiscard]] std::string campusOf(std::string_view prefix);

} // namespace backend::bn
