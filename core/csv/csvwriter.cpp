#include "csv.h"

#include "core/forms/jsonread.h"

#include <string_view>

namespace core {

namespace {

// Any line break, not only a line feed: other programs end a row at a bare carriage return (or
// at a Unicode line separator), and the reader drops a carriage return outside quotes.
bool needsQuotes(std::string_view text) {
    if (text.find_first_of(",\"\n\r\v\f") != std::string_view::npos)
        return true;
    for (const std::string_view lineBreak : {"\u0085", "\u2028", "\u2029"})
        if (text.find(lineBreak) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

std::string csvCell(const Json& value) {
    if (value.is_null())
        return {};
    const std::string text = textForm(value);
    if (!needsQuotes(text))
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
