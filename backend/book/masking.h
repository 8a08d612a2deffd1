#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

namespace backend::book {

/** "•••" and the last three characters; a value of three characters or fewer shows none of them. */
[[nodiscard]] std::string maskedNumber(std::string_view value);

/** A copy of the employee for a viewer: the tax id and every bank number masked. */
[[nodiscard]] core::Json employeeForViewer(const core::Json& employee);

/** A copy of the business for a viewer: its bank numbers masked. */
[[nodiscard]] core::Json businessForViewer(const core::Json& business);

} // namespace backend::book
