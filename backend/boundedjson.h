#pragma once

#include "core/json.h"

#include <optional>
#include <string_view>

namespace backend {

/** Arrays and objects nested deeper than this are refused: copying and writing a value recurse per level. */
inline constexpr int kMaxJsonDepth = 64;

/** The JSON value of an outside text; none when it is not JSON or nests deeper than kMaxJsonDepth. */
[[nodiscard]] std::optional<core::Json> parseBoundedJson(std::string_view text);

} // namespace backend
