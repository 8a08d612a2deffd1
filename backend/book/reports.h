#pragma once

#include "backend/book/records.h"
#include "core/json.h"

#include <string>
#include <vector>

namespace backend::book {

/** @brief What a report adds up: the business's runs with their lines and its ledger entries. */
struct ReportInput {
    std::vector<BookRun> runs;
    core::Json ledger = core::Json::array();
    std::string from; // YYYY-MM-DD, as asked
    std::string to;
};

/**
 * The figures of the final runs paid from `from` to `to`: totals (always, zeros when none),
 * per employee, government amounts, remittances by payee (entries of the runs paid in the
 * range) and per month. 400 for a date that is not real or a range that ends before it starts.
 */
[[nodiscard]] core::Json report(const ReportInput& input);

} // namespace backend::book
