#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

/** A JSON value as text: a string as it stands, anything else in its default text form. */
[[nodiscard]] std::string textForm(const Json& value);

/** The member's value, or null when the object lacks it or holds null there. */
[[nodiscard]] const Json* presentMember(const Json& object, std::string_view key);

/**
 * A number truncated towards zero. Throws std::invalid_argument for a value that is not a
 * number and std::out_of_range for one beyond the 64-bit range.
 */
[[nodiscard]] std::int64_t truncatedInteger(const Json& number, std::string_view key);

/** Typed member readers: the default when missing or null, std::invalid_argument on another type. */
[[nodiscard]] std::int64_t readInteger(const Json& object, std::string_view key, std::int64_t fallback);
[[nodiscard]] bool readBool(const Json& object, std::string_view key, bool fallback);
[[nodiscard]] std::optional<Json> readNumber(const Json& object, std::string_view key);
[[nodiscard]] std::optional<std::string> readText(const Json& object, std::string_view key);

} // namespace core
