#include "pro/runentrymodel.h"

RunEntryModel::RunEntryModel(QObject* parent) : CountedListModel(parent) {}

void RunEntryModel::setEntries(std::vector<Entry> entries) {
    replaceRows(m_entries, std::move(entries));
}

int RunEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant RunEntryModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return entry.title;
    case SubtitleRole:
        return entry.subtitle;
    case AnsweredRole:
        return entry.answered;
    default:
        return {};
    }
}

QHash<int, QByteArray> RunEntryModel::roleNames() const {
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {AnsweredRole, "answered"}};
}
