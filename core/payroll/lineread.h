#pragma once

#include "core/json.h"

#include <string_view>

namespace core {

/** The member of a payroll record, or null when the value is no object or lacks the key. */
[[nodiscard]] const Json& member(const Json& object, std::string_view key);

/** A figure of a payroll record: its number, or 0 for anything that is no number. */
[[nodiscard]] double figure(const Json& value);

} // namespace core
