#include "money.h"

#include "backend/book/records.h"

#include <cmath>
#include <cstdio>

namespace backend::book {

Cents cents(const core::Json& amount) {
    return amount.is_number() ? std::llround(amount.get<double>() * 100) : 0;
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

} // namespace backend::book
