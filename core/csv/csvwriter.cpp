#include "csv.h"

#include "core/forms/jsonread.h"

namespace core {

std::string csvCell(const Json& value) {
    if (value.is_null())
        return {};
    const std::string text = textForm(value);
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    for (const char c : text) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string toCsv(const CsvCells& table) {
    std::string csv;
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (r > 0)
            csv += "\r\n";
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            if (c > 0)
                csv += ',';
            csv += csvCell(table[r][c]);
        }
    }
    return csv;
}

} // namespace core
