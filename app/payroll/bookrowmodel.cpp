#include "payroll/bookrowmodel.h"

BookRowModel::BookRowModel(QObject* parent) : CountedListModel(parent) {}

void BookRowModel::setRows(std::vector<Row> rows) {
    replaceRows(m_rows, std::move(rows));
}

int BookRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BookRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case IconRole:
        return row.icon;
    case AlertRole:
        return row.alert;
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case ActionTextRole:
        return row.actionText;
    case ActionIconRole:
        return row.actionIcon;
    case ActionTooltipRole:
        return row.actionTooltip;
    case OpensRole:
        return row.opens;
    default:
        return {};
    }
}

QHash<int, QByteArray> BookRowModel::roleNames() const {
    return {{IconRole, "iconName"},
            {AlertRole, "alert"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {ActionTextRole, "actionText"},
            {ActionIconRole, "actionIcon"},
            {ActionTooltipRole, "actionTooltip"},
            {OpensRole, "opens"}};
}
