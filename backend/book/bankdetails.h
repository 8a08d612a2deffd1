#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

namespace backend::book {

/** The ABA check of a US routing number: 3, 7 and 1 times its digits in turn sum to a multiple of 10. */
[[nodiscard]] constexpr bool routingNumberValid(std::string_view digits) {
    if (digits.size() != 9)
        return false;
    constexpr int weights[] = {3, 7, 1};
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        sum += (digits[i] - '0') * weights[i % 3];
    }
    return sum % 10 == 0;
}

/**
 * The employee's "bank" object for the country: {} when none of its numbers is given, otherwise every
 * number of the country, compacted to digits (and the US account type). Keys of other countries are dropped.
 */
[[nodiscard]] core::Json employeeBank(const std::string& country, const core::Json& sent);

} // namespace backend::book
