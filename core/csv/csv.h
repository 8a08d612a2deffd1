#pragma once

#include "core/json.h"
#include "core/registry/catalogue.h"
#include "core/textmap.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;
/** Cells to write: text, number, boolean, or null for none. */
using CsvCells = std::vector<std::vector<Json>>;

[[nodiscard]] CsvTable parseCsv(std::string_view text);
[[nodiscard]] std::string csvCell(const Json& value);
[[nodiscard]] std::string toCsv(const CsvCells& table);

/** @brief One batch row to export: its answer (null when unanswered), its status and inputs. */
struct ExportRow {
    Json data;
    int status = 0;
    TextMap values;
};

/** Flattens batch results into one table, header row first, ready for toCsv. */
[[nodiscard]] CsvCells exportRows(const ServiceDef& service, const std::vector<ExportRow>& rows);

} // namespace core
