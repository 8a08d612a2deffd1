#include "csv.h"

#include <array>

namespace core {
namespace {

// Every character that matters to the dialect is ASCII, so the UTF-8 bytes can be read as
// they stand: a multi-byte character never contains one of these bytes.
constexpr std::array<bool, 256> kSpecialOutsideQuotes = [] {
    std::array<bool, 256> special{};
    special['"'] = special[','] = special['\r'] = special['\n'] = true;
    return special;
}();

class CsvReader {
public:
    explicit CsvReader(std::string_view text) : m_text(text) {}

    CsvTable read() && {
        while (m_pos < m_text.size()) {
            if (m_quoted)
                readQuoted();
            else
                readUnquoted();
        }
        if (!m_cell.empty() || !m_row.empty()) {
            endField();
            endRow();
        }
        return std::move(m_rows);
    }

private:
    void readQuoted() {
        const std::size_t quote = m_text.find('"', m_pos);
        if (quote == std::string_view::npos) {
            m_cell.append(m_text.substr(m_pos));
            m_pos = m_text.size();
            return;
        }
        m_cell.append(m_text.substr(m_pos, quote - m_pos));
        if (quote + 1 < m_text.size() && m_text[quote + 1] == '"') {
            m_cell.push_back('"');
            m_pos = quote + 2;
        } else {
            m_quoted = false;
            m_pos = quote + 1;
        }
    }

    void readUnquoted() {
        std::size_t end = m_pos;
        while (end < m_text.size() && !kSpecialOutsideQuotes[static_cast<unsigned char>(m_text[end])])
            ++end;
        m_cell.append(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
        if (m_pos == m_text.size())
            return;
        switch (m_text[m_pos++]) {
        case '"':
            m_quoted = true;
            break;
        case ',':
            endField();
            break;
        case '\n':
            endField();
            endRow();
            break;
        default: // a carriage return outside quotes is dropped
            break;
        }
    }

    // The cell buffer keeps its capacity; each finished cell is copied out at its exact size,
    // so a long cell costs one allocation instead of one per growth step.
    void endField() {
        m_row.emplace_back(m_cell);
        m_cell.clear();
    }

    void endRow() {
        const std::size_t width = m_row.size();
        m_rows.push_back(std::move(m_row));
        m_row = CsvRow();
        m_row.reserve(width);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_quoted = false;
    std::string m_cell;
    CsvRow m_row;
    CsvTable m_rows;
};

} // namespace

CsvTable parseCsv(std::string_view text) {
    return CsvReader(text).read();
}

} // namespace core
