#pragma once

#include "core/present/blocks.h"

#include <ostream>

// Readable failure messages for answer blocks.
namespace core {

inline void PrintTo(const AnswerRow& row, std::ostream* os) {
    *os << row.label << ": " << row.value;
}

inline void PrintTo(const AnswerItem& item, std::ostream* os) {
    *os << "- " << item.text;
    if (item.detail)
        *os << " (" << *item.detail << ")";
}

inline void PrintTo(const AnswerBlock& block, std::ostream* os) {
    std::visit(
        [os](const auto& b) {
            using T = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<T, HeadlineBlock>) {
                *os << "Headline{" << b.label << ": " << b.value << (b.subline ? " / " + *b.subline : "") << "}";
            } else if constexpr (std::is_same_v<T, RowsBlock>) {
                *os << "Rows{" << b.title.value_or("<untitled>");
                for (const auto& row : b.rows) {
                    *os << " | ";
                    PrintTo(row, os);
                }
                *os << "}";
            } else if constexpr (std::is_same_v<T, NoteBlock>) {
                *os << "Note{" << b.title << ": " << b.text << "}";
            } else {
                *os << "Items{" << b.title;
                for (const auto& item : b.items) {
                    *os << " | ";
                    PrintTo(item, os);
                }
                *os << "}";
            }
        },
        block);
}

inline void PrintTo(const HeadlineBlock& block, std::ostream* os) {
    PrintTo(AnswerBlock(block), os);
}

} // namespace core
