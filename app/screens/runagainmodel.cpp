#include "screens/runagainmodel.h"

#include "core/registry/catalogue.h"

RunAgainModel::RunAgainModel(std::size_t limit, QObject* parent) : QAbstractListModel(parent), m_limit(limit) {}

void RunAgainModel::setRecords(const std::vector<core::RunRecord>& records) {
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    std::vector<Card> cards;
    for (std::size_t i = 0; i < records.size() && i < m_limit; ++i) {
        const core::RunRecord& record = records[i];
        const core::ServiceDef* service = core::serviceById(record.service);
        if (!service)
            continue;
        cards.push_back({int(i), text(core::kindIconName(service->kind)),
                         text(service->name) + QStringLiteral(" · ") + text(core::countryName(service->country)),
                         text(record.headline.value_or(service->summary))});
    }
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

int RunAgainModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant RunAgainModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Card& card = m_cards[std::size_t(index.row())];
    switch (role) {
    case PositionRole:
        return card.position;
    case IconNameRole:
        return card.iconName;
    case Qt::DisplayRole:
    case TitleRole:
        return card.title;
    case SubtitleRole:
        return card.subtitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> RunAgainModel::roleNames() const {
    return {{PositionRole, "position"}, {IconNameRole, "iconName"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}};
}
