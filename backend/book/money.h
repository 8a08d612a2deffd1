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

} // namespace backend::book
