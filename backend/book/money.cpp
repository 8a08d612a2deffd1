#include "money.h"

#include "backend/book/records.h"
#include "core/present/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace backend::book {

Cents cents(const core::Json& amount) {
    return amount.is_number() ? toHundredths(amount.get<double>()) : 0;
}

Cents centsAt(const core::Json& object, std::string_view key) {
    return cents(member(object, key));
}

core::Json amountJson(Cents amount) {
    return static_cast<double>(amount) / 100.0;
}

std::string centsText(Cents amount) {
    const std::uint64_t magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : amount;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", amount < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
    return buffer;
}

std::int64_t toHundredths(double value) {
    // Far beyond any amount the book accepts, yet safe to compare and add: the range checks then refuse it.
    constexpr double kLimit = 1e15;
    // A half that binary arithmetic left a hair below (2.675 → 267.4999…) still rounds away from zero.
    const double scaled = std::clamp(value * 100.0, -kLimit, kLimit);
    return std::llround(scaled + std::copysign(1e-7, scaled));
}

std::int64_t scaleRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t product = value * numerator;
    const std::int64_t quotient = product / denominator;
    const std::int64_t remainder = product % denominator;
    if (std::llabs(remainder) * 2 >= std::llabs(denominator))
        return quotient + ((product < 0) != (denominator < 0) ? -1 : 1);
    return quotient;
}

std::string moneyText(Cents amount) {
    return core::formatMoney(static_cast<double>(amount) / 100.0);
}

std::string hoursText(HourHundredths hours) {
    std::string text = centsText(hours);
    if (text.back() == '0')
        text.pop_back();
    return text;
}

} // namespace backend::book
