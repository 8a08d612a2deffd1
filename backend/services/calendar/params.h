#pragma once

#include "core/json.h"
#include "core/regions.h"
#include "date.h"
#include "rules.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace backend::calendar {

/** The text of a parameter, or none when it was not sent; a non-text value is refused (400). */
[[nodiscard]] std::optional<std::string> textParam(const core::Json& params, std::string_view key);

/** "year": four digits within the covered years; absent means the clock's year. */
[[nodiscard]] int yearParam(const core::Json& params);

/** A strict YYYY-MM-DD date parameter within the covered years, or none when absent. */
[[nodiscard]] std::optional<Date> dateParam(const core::Json& params, std::string_view key);

/**
 * A region code parameter (any letter case) checked against the regions; "" when absent and not
 * required. `noun` words the refusal ("a Canadian province or territory").
 */
[[nodiscard]] std::string regionParam(const core::Json& params, std::string_view key,
                                      std::span<const core::Region> regions, std::string_view noun, bool required);

} // namespace backend::calendar
