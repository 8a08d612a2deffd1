#include "payroll/stubrowsmodel.h"

namespace {

QString kindName(core::StubRow::Kind kind) {
    switch (kind) {
    case core::StubRow::Kind::name:
        return QStringLiteral("name");
    case core::StubRow::Kind::caption:
        return QStringLiteral("caption");
    case core::StubRow::Kind::amount:
        return QStringLiteral("amount");
    case core::StubRow::Kind::text:
        return QStringLiteral("text");
    case core::StubRow::Kind::heading:
        return QStringLiteral("heading");
    }
    return {};
}

} // namespace

StubRowsModel::StubRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void StubRowsModel::setStubs(const core::Json& lines) {
    std::vector<Row> rows;
    if (lines.is_array()) {
        int index = 0;
        for (const core::Json& line : lines) {
            for (core::StubRow& row : core::payStubRows(line))
                rows.push_back({std::move(row), index});
            rows.push_back({{}, index, true});
            ++index;
        }
    }
    reset(std::move(rows));
}

void StubRowsModel::setRows(const std::vector<core::StubRow>& rows) {
    std::vector<Row> all;
    for (const core::StubRow& row : rows)
        all.push_back({row});
    reset(std::move(all));
}

void StubRowsModel::reset(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int StubRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StubRowsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case KindRole:
        return row.end ? QStringLiteral("end") : kindName(row.row.kind);
    case Qt::DisplayRole:
    case LabelRole:
        return QString::fromStdString(row.row.label);
    case ValueRole:
        return QString::fromStdString(row.row.value);
    case BoldRole:
        return row.row.bold;
    case LineRole:
        return row.line;
    default:
        return {};
    }
}

QHash<int, QByteArray> StubRowsModel::roleNames() const {
    return {{KindRole, "kind"}, {LabelRole, "label"}, {ValueRole, "value"}, {BoldRole, "bold"}, {LineRole, "line"}};
}

JournalModel::JournalModel(QObject* parent) : QAbstractListModel(parent) {}

void JournalModel::setJournal(const core::Json& journal) {
    beginResetModel();
    m_rows = core::journalRows(journal);
    endResetModel();
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const core::JournalRow& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case AccountRole:
        return QString::fromStdString(row.account);
    case DebitRole:
        return QString::fromStdString(row.debit);
    case CreditRole:
        return QString::fromStdString(row.credit);
    default:
        return {};
    }
}

QHash<int, QByteArray> JournalModel::roleNames() const {
    return {{AccountRole, "account"}, {DebitRole, "debit"}, {CreditRole, "credit"}};
}
