#pragma once

#include "core/json.h"

#include <string>

namespace backend::book {

// Reads of stored records, which the book wrote itself: a member of an unexpected type reads as its fallback.

/** A text member of a stored record, "" when absent or not text. */
[[nodiscard]] std::string recordText(const core::Json& record, const char* key);
/** A boolean member of a stored record, `fallback` when absent or not a boolean. */
[[nodiscard]] bool recordFlag(const core::Json& record, const char* key, bool fallback);
/** A number member of a stored record, `fallback` when absent or not a number. */
[[nodiscard]] double recordNumber(const core::Json& record, const char* key, double fallback = 0);

} // namespace backend::book
