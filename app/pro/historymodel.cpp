#include "pro/historymodel.h"

#include "core/registry/catalogue.h"
#include "pro/protimestamp.h"

HistoryModel::HistoryModel(QObject* parent) : QAbstractListModel(parent) {}

void HistoryModel::setRuns(std::vector<core::HistoryRun> runs) {
    const bool countChanges = runs.size() != m_runs.size();
    beginResetModel();
    m_runs = std::move(runs);
    m_entries.clear();
    m_entries.reserve(m_runs.size());
    for (const core::HistoryRun& run : m_runs)
        m_entries.push_back({runTitle(run), runSubtitle(run), run.status == 200});
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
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

QHash<int, QByteArray> HistoryModel::roleNames() const {
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {AnsweredRole, "answered"}};
}

QString HistoryModel::runTitle(const core::HistoryRun& run) {
    const core::ServiceDef* service = core::serviceForRoute(run.route);
    return QString::fromStdString(service ? service->name : run.route);
}

QString HistoryModel::runSubtitle(const core::HistoryRun& run) {
    QString subtitle = pro::formatRunTimestamp(QString::fromStdString(run.createdAt)) + QStringLiteral(" · ") +
                       (run.charged ? QStringLiteral("1 credit") : QStringLiteral("free"));
    if (run.batchId)
        subtitle += QStringLiteral(" · batch");
    return subtitle;
}
