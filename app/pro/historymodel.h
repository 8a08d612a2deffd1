#pragma once

#include "core/forms/replies.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QString>

#include <vector>

/**
 * @brief The run history as a list for a ListView: one row per server-side run, in the order the
 * server sent them. Titles and subtitles are worked out once, when the runs arrive.
 */
class HistoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, AnsweredRole };
    Q_ENUM(Role)

    explicit HistoryModel(QObject* parent = nullptr);

    void setRuns(std::vector<core::HistoryRun> runs);
    [[nodiscard]] const std::vector<core::HistoryRun>& runs() const { return m_runs; }
    [[nodiscard]] int count() const { return int(m_runs.size()); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** The service's name, or the route when no catalogue service has it. */
    [[nodiscard]] static QString runTitle(const core::HistoryRun& run);
    /** "<when> · 1 credit" or "<when> · free", then " · batch" for a batch row. */
    [[nodiscard]] static QString runSubtitle(const core::HistoryRun& run);

signals:
    void countChanged();

private:
    struct Entry {
        QString title;
        QString subtitle;
        bool answered = false;
    };

    std::vector<core::HistoryRun> m_runs;
    std::vector<Entry> m_entries;
};
