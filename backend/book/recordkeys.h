#pragma once

#include "core/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace backend::book {

/** The record with the listed keys first, in that order, then its other keys as they stood. */
[[nodiscard]] core::Json orderedLike(const core::Json& record, const std::vector<std::string_view>& order);

/** The keys whose value differs between two objects, added and removed ones included, each after `prefix`. */
[[nodiscard]] std::vector<std::string> changedKeys(const core::Json& before, const core::Json& after,
                                                   const std::string& prefix = {});

} // namespace backend::book
