#include "views/answerblocks.h"

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QString text(const std::optional<std::string>& value) {
    return value ? text(*value) : QString();
}

AnswerBlock fromBlock(const core::HeadlineBlock& block) {
    AnswerBlock shown;
    shown.kind = QStringLiteral("headline");
    shown.label = text(block.label);
    shown.value = text(block.value);
    shown.subline = text(block.subline);
    return shown;
}

AnswerBlock fromBlock(const core::RowsBlock& block) {
    AnswerBlock shown;
    shown.kind = QStringLiteral("rows");
    shown.title = text(block.title);
    shown.sectionTitle = text(block.title.value_or("Details"));
    for (const core::AnswerRow& row : block.rows)
        shown.rows.append({text(row.label), text(row.value)});
    return shown;
}

AnswerBlock fromBlock(const core::NoteBlock& block) {
    AnswerBlock shown;
    shown.kind = QStringLiteral("note");
    shown.title = text(block.title);
    shown.sectionTitle = shown.title;
    shown.text = text(block.text);
    return shown;
}

AnswerBlock fromBlock(const core::ItemsBlock& block) {
    AnswerBlock shown;
    shown.kind = QStringLiteral("items");
    shown.title = text(block.title);
    shown.sectionTitle = shown.title;
    for (const core::AnswerItem& item : block.items)
        shown.items.append({text(item.text), text(item.detail), item.detail.has_value()});
    return shown;
}

} // namespace

AnswerBlock answerBlock(const core::AnswerBlock& block) {
    return std::visit([](const auto& alternative) { return fromBlock(alternative); }, block);
}

AnswerLayout answerLayout(const core::AnswerBlocks& blocks) {
    AnswerLayout layout;
    for (const core::AnswerBlock& block : blocks) {
        AnswerBlock shown = answerBlock(block);
        if (std::holds_alternative<core::HeadlineBlock>(block))
            layout.headlines.append(std::move(shown));
        else if (!layout.hasLead) {
            layout.lead = std::move(shown);
            layout.hasLead = true;
        } else
            layout.folded.append(std::move(shown));
    }
    return layout;
}
