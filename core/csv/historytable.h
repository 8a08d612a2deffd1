#pragma once

#include "core/csv/csv.h"
#include "core/forms/replies.h"

#include <vector>

namespace core {

/** The table behind the history's "Copy as CSV": date, service, status, charged, inputs, answer. */
[[nodiscard]] CsvCells historyCsvTable(const std::vector<HistoryRun>& runs);

} // namespace core
