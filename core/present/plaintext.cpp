#include "core/present/blocks.h"

namespace core {
namespace {

/** @brief Joins lines with "\n" and leaves out the empty lines at the end. */
class LineWriter {
public:
    /** Writes one line made of the parts, in order. */
    template <typename... Parts>
    void line(const Parts&... parts) {
        if (m_lines++ > 0)
            m_text.push_back('\n');
        const std::size_t start = m_text.size();
        (m_text.append(parts), ...);
        if (m_text.size() > start)
            m_contentEnd = m_text.size();
    }
    [[nodiscard]] std::string take() {
        m_text.resize(m_contentEnd);
        return std::move(m_text);
    }

private:
    std::string m_text;
    std::size_t m_lines = 0;
    std::size_t m_contentEnd = 0;
};

struct BlockWriter {
    LineWriter& out;

    void operator()(const HeadlineBlock& block) const {
        out.line(block.label, ": ", block.value);
        if (block.subline)
            out.line(*block.subline);
        out.line();
    }
    void operator()(const RowsBlock& block) const {
        if (block.title)
            out.line(*block.title);
        for (const AnswerRow& row : block.rows)
            out.line(row.label, ": ", row.value);
        out.line();
    }
    void operator()(const ItemsBlock& block) const {
        out.line(block.title);
        for (const AnswerItem& item : block.items) {
            if (item.detail)
                out.line("- ", item.text, " (", *item.detail, ")");
            else
                out.line("- ", item.text);
        }
        out.line();
    }
    void operator()(const NoteBlock& block) const {
        out.line(block.title);
        out.line(block.text);
        out.line();
    }
};

} // namespace

std::string answerToPlainText(const AnswerBlocks& blocks) {
    LineWriter out;
    for (const AnswerBlock& block : blocks)
        std::visit(BlockWriter{out}, block);
    return out.take();
}

std::optional<std::string> headlineLine(const AnswerBlocks& blocks) {
    for (const AnswerBlock& block : blocks)
        if (const auto* headline = std::get_if<HeadlineBlock>(&block))
            return headline->label + ": " + headline->value;
    return std::nullopt;
}

} // namespace core
