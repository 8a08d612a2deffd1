#include "batchparse.h"

#include "core/csv/csv.h"
#include "core/text.h"

#include <algorithm>

namespace core {
namespace {

bool allCellsEmpty(const CsvRow& row) {
    for (const std::string& cell : row)
        if (!trim(cell).empty())
            return false;
    return true;
}

} // namespace

BatchParse parseBatch(const ServiceDef& service, std::string_view csvText) {
    const CsvTable table = parseCsv(trim(csvText));
    if (table.empty())
        return {"Paste your CSV first.", {}};

    // The field key each header column names, in column order.
    std::vector<std::string> columns;
    for (const std::string& cell : table.front()) {
        const std::string name = asciiLower(trim(cell));
        const ServiceField* match = nullptr;
        for (const ServiceField& field : service.fields) {
            if (asciiLower(field.key) == name) {
                match = &field;
                break;
            }
        }
        if (!match)
            return {"Unknown column \"" + name +
                        "\". Columns must be this service's field names: " + batchHeaderLine(service),
                    {}};
        columns.push_back(match->key);
    }

    std::vector<TextMap> rows;
    for (std::size_t r = 1; r < table.size(); ++r) {
        const CsvRow& cells = table[r];
        if (allCellsEmpty(cells))
            continue;
        TextMap row;
        const std::size_t width = std::min(columns.size(), cells.size());
        for (std::size_t c = 0; c < width; ++c) {
            std::string value = trim(cells[c]);
            if (!value.empty())
                row.set(columns[c], std::move(value));
        }
        if (!row.empty())
            rows.push_back(std::move(row));
    }

    if (rows.empty())
        return {"No data rows under the header.", {}};
    if (rows.size() > kMaxBatchRows)
        return {"A batch holds at most " + std::to_string(kMaxBatchRows) + " rows; this paste has " +
                    std::to_string(rows.size()) + ".",
                {}};
    return {std::nullopt, std::move(rows)};
}

} // namespace core
