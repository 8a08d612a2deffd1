#pragma once

#include "core/json.h"

#include <string>

namespace backend::book {

/** Refuses a run request whose members have the wrong JSON types (null included), before any record is read. */
void checkPayRunShape(const core::Json& body);

/** How a refusal names a member of the object at `path`: "lines[2].hours". */
[[nodiscard]] std::string memberPath(const std::string& path, const char* key);

} // namespace backend::book
