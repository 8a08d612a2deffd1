#include "screens/servicesearchscreenstate.h"

#include "common/navigator.h"
#include "common/sessionactions.h"
#include "core/registry/catalogue.h"
#include "core/text.h"
#include "screens/favouriteservices.h"

#include <QQuickItem>

ServiceSearchScreenState::ServiceSearchScreenState(SessionActions& actions, Navigator& navigator,
                                                   FavouriteServices* favourites, QObject* parent)
    : PageState(parent), m_actions(actions), m_navigator(navigator), m_favourites(favourites) {
    if (m_favourites)
        connect(m_favourites, &FavouriteServices::changed, this, &ServiceSearchScreenState::changed);
}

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

QList<ServiceSection> ServiceSearchScreenState::groups() const {
    const auto results = core::searchServices(m_query.toStdString());
    QList<ServiceSection> groups;
    for (const core::Country& country : core::countries()) {
        ServiceSection section{QString::fromStdString(country.name), {}};
        for (const core::ServiceDef* service : results) {
            if (service->country != country.code)
                continue;
            const bool favourite = m_favourites && m_favourites->contains(QString::fromStdString(service->id));
            section.services.append(ServiceEntry::of(*service, favourite));
        }
        if (!section.services.isEmpty())
            groups.append(std::move(section));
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
    if (m_favourites && core::serviceById(serviceId.toStdString()))
        m_favourites->toggle(serviceId);
}

void ServiceSearchScreenState::openService(const QString& serviceId) {
    const core::ServiceDef* service = core::serviceById(serviceId.toStdString());
    if (!service)
        return;
    // Closing the page destroys this object with it: keep what is needed first.
    SessionActions& actions = m_actions;
    if (auto* page = qobject_cast<QQuickItem*>(parent()))
        m_navigator.close(page);
    actions.openService(*service, std::nullopt);
}
