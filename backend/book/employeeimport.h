#pragma once

#include "core/json.h"
#include "employeerules.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace backend::book {

/** @brief The employees an import creates and the rows it turned down. */
struct ImportResult {
    std::vector<NewEmployee> created;
    core::Json errors = core::Json::array(); // {"row", "error"} in row order; the header is row 1
};

/**
 * Reads a spreadsheet's CSV text into new employees of the business, one per row, each judged by the
 * employee rules. A row that matches an active employee of `existing` (or one created earlier in the same
 * text) by employee_number, else by name and e-mail, is turned down, so the same text can be sent again
 * after corrections. A text over 1 MB, over 1,000 rows or with an unusable first row refuses the whole import.
 * `newId` is asked for the id of each employee created.
 */
[[nodiscard]] ImportResult importEmployees(const core::Json& business, std::string_view csv,
                                           const std::vector<core::Json>& existing,
                                           const std::function<std::string()>& newId, const std::string& now);

} // namespace backend::book
