#pragma once

#include "core/forms/runrecord.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QString>

#include <limits>
#include <vector>

/**
 * @brief Remembered runs offered again: one card per run of the first `limit` records whose
 * service the catalogue knows, with the service's kind icon, its name and country, and the run's
 * headline (or the service's summary).
 */
class RunAgainModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")

public:
    enum Role { PositionRole = Qt::UserRole + 1, IconNameRole, TitleRole, SubtitleRole };
    Q_ENUM(Role)

    static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

    explicit RunAgainModel(std::size_t limit, QObject* parent = nullptr);

    /** The records newest first, as the library holds them. */
    void setRecords(const std::vector<core::RunRecord>& records);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    struct Card {
        int position = 0; // of the record in the library
        QString iconName;
        QString title;
        QString subtitle;
    };

    std::size_t m_limit;
    std::vector<Card> m_cards;
};
