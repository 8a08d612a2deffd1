#pragma once

#include "core/json.h"

#include <optional>
#include <string>

namespace backend::book {

// Typed reads of request and record members. A member of the wrong JSON type is a 400 that names it
// by its path ("lines[2].hours must be a number."); an absent or null member reads as none.

[[nodiscard]] std::optional<double> numberField(const core::Json& object, const std::string& key,
                                                const std::string& path);
[[nodiscard]] std::optional<bool> boolField(const core::Json& object, const std::string& key, const std::string& path);
[[nodiscard]] std::optional<std::string> textField(const core::Json& object, const std::string& key,
                                                   const std::string& path);
/** The member when it is a list, none when absent. */
[[nodiscard]] const core::Json* listField(const core::Json& object, const std::string& key, const std::string& path);

/** A text member of a stored record, "" when absent or not text. */
[[nodiscard]] std::string recordText(const core::Json& record, const char* key);
/** A boolean member of a stored record, `fallback` when absent or not a boolean. */
[[nodiscard]] bool recordFlag(const core::Json& record, const char* key, bool fallback);
/** A number member of a stored record, `fallback` when absent or not a number. */
[[nodiscard]] double recordNumber(const core::Json& record, const char* key, double fallback = 0);

} // namespace backend::book
