#include "screens/servicesearchscreenstate.h"

#include "core/text.h"
#include "main/navigator.h"
#include "views/servicevariant.h"

#include <QQuickItem>

ServiceSearchScreenState::ServiceSearchScreenState(std::shared_ptr<const QStringList> favourites,
                                                   ToggleFavourite onToggleFavourite, OpenServiceCallback onOpenService,
                                                   QObject* parent)
    : QObject(parent), m_favourites(std::move(favourites)), m_onToggleFavourite(std::move(onToggleFavourite)),
      m_onOpenService(std::move(onOpenService)) {}

QString ServiceSearchScreenState::trimmedQuery() const {
    return QString::fromStdString(core::trim(m_query.toStdString()));
}

QString ServiceSearchScreenState::message() const {
    const QString trimmed = trimmedQuery();
    if (trimmed.isEmpty())
        return QStringLiteral("Search by name or by plain words: payroll, ABN, GST, postcode, holidays…");
    if (core::searchServices(m_query.toStdString()).empty())
        return QStringLiteral("No service matches \"") + trimmed +
               QStringLiteral("\". Try a plain word like payroll, tax or holidays.");
    return {};
}

QVariantList ServiceSearchScreenState::groups() const {
    const auto results = core::searchServices(m_query.toStdString());
    QVariantList groups;
    for (const core::Country& country : core::countries()) {
        QVariantList cards;
        for (const core::ServiceDef* service : results) {
            if (service->country != country.code)
                continue;
            QVariantMap card = serviceToVariant(*service);
            card.insert(QStringLiteral("favourite"), m_favourites->contains(QString::fromStdString(service->id)));
            cards.append(card);
        }
        if (!cards.isEmpty())
            groups.append(QVariantMap{{QStringLiteral("country"), QString::fromStdString(country.name)},
                                      {QStringLiteral("services"), cards}});
    }
    return groups;
}

void ServiceSearchScreenState::setQuery(const QString& query) {
    if (query == m_query)
        return;
    m_query = query;
    emit changed();
}

void ServiceSearchScreenState::clear() {
    setQuery(QString());
}

void ServiceSearchScreenState::toggleFavourite(const QString& serviceId) {
    if (const core::ServiceDef* service = core::serviceById(serviceId.toStdString())) {
        m_onToggleFavourite(*service);
        emit changed();
    }
}

void ServiceSearchScreenState::openService(const QString& serviceId) {
    const core::ServiceDef* service = core::serviceById(serviceId.toStdString());
    if (!service)
        return;
    // Closing the page destroys this object with it: keep what is needed first.
    const OpenServiceCallback open = m_onOpenService;
    if (auto* page = qobject_cast<QQuickItem*>(parent()))
        Navigator::instance()->close(page);
    open(*service, std::nullopt);
}
