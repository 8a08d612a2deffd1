#include "payroll/figurerowmodel.h"

// QML compares the kind role with the Kind names, so both enumerations list the kinds alike.
static_assert(int(FigureRowModel::Kind::Gap) == int(core::FigureRow::Kind::gap));

FigureRowModel::FigureRowModel(QObject* parent) : CountedListModel(parent) {}

void FigureRowModel::setRows(std::vector<Row> rows) {
    replaceRows(m_rows, std::move(rows));
}

void FigureRowModel::setRows(const std::vector<core::FigureRow>& rows) {
    std::vector<Row> plain;
    plain.reserve(rows.size());
    for (const core::FigureRow& row : rows)
        plain.push_back({row, -1});
    setRows(std::move(plain));
}

int FigureRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FigureRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& entry = m_rows[std::size_t(index.row())];
    switch (role) {
    case KindRole:
        return int(entry.row.kind);
    case Qt::DisplayRole:
    case LabelRole:
        return QString::fromStdString(entry.row.label);
    case ValueRole:
        return QString::fromStdString(entry.row.value);
    case BoldRole:
        return entry.row.bold;
    case TableRole:
        return entry.table;
    default:
        return {};
    }
}

QHash<int, QByteArray> FigureRowModel::roleNames() const {
    return {{KindRole, "kind"}, {LabelRole, "label"}, {ValueRole, "value"}, {BoldRole, "bold"}, {TableRole, "table"}};
}
