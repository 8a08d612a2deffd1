#pragma once

#include "core/json.h"

namespace core {

/** A figure of a payroll record where anything but a number counts as 0 (asDouble refuses other kinds). */
[[nodiscard]] double figure(const Json& value);

} // namespace core
