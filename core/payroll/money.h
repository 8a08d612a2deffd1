#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

namespace core {

/**
 * A book amount in dollars with two decimals and thousands groups: 1234.5 gives $1,234.50, -0.001
 * gives -$0.00, negative zero gives $0.00.
 */
[[nodiscard]] std::string money(double x);

/** A JSON number as a real; null (an absent value) gives 0. Throws std::invalid_argument for any other kind. */
[[nodiscard]] double asDouble(const Json& value);

} // namespace core
