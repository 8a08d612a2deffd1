#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

namespace backend::book {

/** The business's "country"; a business that has none is Canadian. */
[[nodiscard]] std::string countryOf(const core::Json& business);

/** "ca", "au" or "us" from any letter case; anything else is refused. */
[[nodiscard]] std::string checkedCountry(std::string_view text);

/** A province, territory or state code of the country, upper-cased; anything else is refused naming "region". */
[[nodiscard]] std::string regionCode(const std::string& country, std::string_view text);

} // namespace backend::book
