#pragma once

#include "core/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace backend::book {

/** @brief One stored pay run with its lines, as the book keeps them. */
struct BookRun {
    core::Json run;
    core::Json lines = core::Json::array();
};

/** The member, or a null value when the object lacks it (or is not an object). */
[[nodiscard]] const core::Json& member(const core::Json& object, std::string_view key);
/** The member's text, or "" when it is absent or not text. */
[[nodiscard]] std::string textAt(const core::Json& object, std::string_view key);
/** The member's number, or `fallback` when it is absent or not a number. */
[[nodiscard]] double numberAt(const core::Json& object, std::string_view key, double fallback = 0);
/** The member's boolean, or `fallback` when it is absent or not a boolean. */
[[nodiscard]] bool flagAt(const core::Json& object, std::string_view key, bool fallback);
/** The list under the key, or an empty list. */
[[nodiscard]] const core::Json& listAt(const core::Json& object, std::string_view key);

/** The employee's province or state, else the business's; "" when neither has one. */
[[nodiscard]] std::string regionOf(const core::Json& employee, const core::Json& business);

/** Runs that count in figures: not voided and not reversals. */
[[nodiscard]] bool isFinal(const BookRun& run);

/** The employee record with this id among `employees`, or null. */
[[nodiscard]] const core::Json* employeeById(const core::Json& employees, std::string_view id);

} // namespace backend::book
