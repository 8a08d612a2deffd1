#include "answerblocks.h"

#include <QString>
#include <QVariantMap>

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

void insertIfPresent(QVariantMap& map, const QString& key, const std::optional<std::string>& value) {
    if (value)
        map.insert(key, text(*value));
}

QVariantMap toVariant(const core::HeadlineBlock& block) {
    QVariantMap map{{QStringLiteral("kind"), QStringLiteral("headline")},
                    {QStringLiteral("label"), text(block.label)},
                    {QStringLiteral("value"), text(block.value)}};
    insertIfPresent(map, QStringLiteral("subline"), block.subline);
    return map;
}

QVariantMap toVariant(const core::RowsBlock& block) {
    QVariantList rows;
    for (const core::AnswerRow& row : block.rows)
        rows.append(
            QVariantMap{{QStringLiteral("label"), text(row.label)}, {QStringLiteral("value"), text(row.value)}});
    QVariantMap map{{QStringLiteral("kind"), QStringLiteral("rows")}, {QStringLiteral("rows"), rows}};
    insertIfPresent(map, QStringLiteral("title"), block.title);
    return map;
}

QVariantMap toVariant(const core::NoteBlock& block) {
    return {{QStringLiteral("kind"), QStringLiteral("note")},
            {QStringLiteral("title"), text(block.title)},
            {QStringLiteral("text"), text(block.text)}};
}

QVariantMap toVariant(const core::ItemsBlock& block) {
    QVariantList items;
    for (const core::AnswerItem& item : block.items) {
        QVariantMap entry{{QStringLiteral("text"), text(item.text)}};
        insertIfPresent(entry, QStringLiteral("detail"), item.detail);
        items.append(entry);
    }
    return {{QStringLiteral("kind"), QStringLiteral("items")},
            {QStringLiteral("title"), text(block.title)},
            {QStringLiteral("items"), items}};
}

} // namespace

QVariantList answerBlocksToVariant(const core::AnswerBlocks& blocks) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(blocks.size()));
    for (const core::AnswerBlock& block : blocks)
        list.append(std::visit([](const auto& alternative) { return toVariant(alternative); }, block));
    return list;
}
