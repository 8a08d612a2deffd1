#pragma once

#include "core/json.h"
#include "core/registry/catalogue.h"

#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace core {

struct AnswerRow {
    std::string label;
    std::string value;
    friend bool operator==(const AnswerRow&, const AnswerRow&) = default;
};

struct AnswerItem {
    std::string text;
    std::optional<std::string> detail;
    friend bool operator==(const AnswerItem&, const AnswerItem&) = default;
};

struct HeadlineBlock {
    std::string label;
    std::string value;
    std::optional<std::string> subline;
    friend bool operator==(const HeadlineBlock&, const HeadlineBlock&) = default;
};

struct RowsBlock {
    std::optional<std::string> title;
    std::vector<AnswerRow> rows;
    friend bool operator==(const RowsBlock&, const RowsBlock&) = default;
};

struct NoteBlock {
    std::string title;
    std::string text;
    friend bool operator==(const NoteBlock&, const NoteBlock&) = default;
};

struct ItemsBlock {
    std::string title;
    std::vector<AnswerItem> items;
    friend bool operator==(const ItemsBlock&, const ItemsBlock&) = default;
};

/** @brief One display block of an answer; consumers tell the kinds apart by the alternative held. */
using AnswerBlock = std::variant<HeadlineBlock, RowsBlock, NoteBlock, ItemsBlock>;
using AnswerBlocks = std::vector<AnswerBlock>;

/** Turns any answer object into display blocks: an optional headline, then rows, notes and items. */
[[nodiscard]] AnswerBlocks buildAnswerBlocks(const ServiceDef& service, const Json& answer);

/** The service's headline rule; records what it shows in the two consumed sets. */
[[nodiscard]] std::optional<HeadlineBlock> extractHeadline(const ServiceDef& service, const Json& answer,
                                                           std::set<std::string>& consumedKeys,
                                                           std::set<std::string>& consumedPaths);

/** The blocks as plain text, for copying, sharing and exported answer columns. */
[[nodiscard]] std::string answerToPlainText(const AnswerBlocks& blocks);

/** The first headline block written as its label, ": " and its value, or none. */
[[nodiscard]] std::optional<std::string> headlineLine(const AnswerBlocks& blocks);

} // namespace core
