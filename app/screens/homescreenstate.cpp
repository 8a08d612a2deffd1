#include "screens/homescreenstate.h"

#include "main/navigator.h"
#include "screens/servicesearchscreenstate.h"
#include "stores/sharedprefslibrarystore.h"
#include "views/creditstext.h"
#include "views/servicevariant.h"

#include <QPointer>

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

constexpr std::size_t kRecentRuns = 3;

// Store writes are best effort: the page keeps what it shows whether or not they land.
QCoro::Task<> ignoringFailure(QCoro::Task<> write) {
    try {
        co_await std::move(write);
    } catch (const std::exception&) {}
}

} // namespace

HomeScreenState::HomeScreenState(QString email, std::optional<core::CreditsSummary> credits, Action onSignOut,
                                 OpenServiceCallback onOpenService, SharedPrefsLibraryStore& libraryStore,
                                 Opener onOpenHistory, Opener onOpenPayrollBook, QObject* parent)
    : QObject(parent), m_email(std::move(email)), m_credits(std::move(credits)), m_onSignOut(std::move(onSignOut)),
      m_onOpenService(std::move(onOpenService)), m_library(libraryStore), m_onOpenHistory(std::move(onOpenHistory)),
      m_onOpenPayrollBook(std::move(onOpenPayrollBook)) {
    _loadLibrary();
}

QString HomeScreenState::creditsPillText() const {
    return ::creditsPillText(m_credits);
}

QString HomeScreenState::balanceText() const {
    if (!m_credits)
        return QStringLiteral("…");
    if (m_credits->unlimited)
        return QStringLiteral("Unlimited");
    return numberText(m_credits->balance);
}

QString HomeScreenState::usageLine() const {
    if (!m_credits || m_credits->unlimited)
        return {};
    return numberText(m_credits->totalConsumed) + QStringLiteral(" used · ") + numberText(m_credits->totalPurchased) +
           QStringLiteral(" bought in total");
}

int HomeScreenState::countryIndex() const {
    const auto& list = core::countries();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].code == m_country)
            return int(i);
    return 0;
}

QStringList HomeScreenState::countryNames() const {
    QStringList names;
    for (const core::Country& country : core::countries())
        names.append(text(country.name));
    return names;
}

QVariantList HomeScreenState::countryCards() const {
    QVariantList cards;
    int index = 0;
    for (const core::Country& country : core::countries()) {
        const auto count = core::servicesForCountry(country.code).size();
        cards.append(QVariantMap{{QStringLiteral("name"), text(country.name)},
                                 {QStringLiteral("countText"), QString::number(count) + QStringLiteral(" services")},
                                 {QStringLiteral("index"), index++}});
    }
    return cards;
}

QVariantMap HomeScreenState::serviceCard(const core::ServiceDef& service) const {
    QVariantMap card = serviceToVariant(service);
    card.insert(QStringLiteral("favourite"), m_favourites->contains(text(service.id)));
    return card;
}

QVariantList HomeScreenState::runCards(std::size_t count) const {
    QVariantList cards;
    for (std::size_t i = 0; i < m_history.size() && i < count; ++i) {
        const core::RunRecord& record = m_history[i];
        const core::ServiceDef* service = core::serviceById(record.service);
        if (!service)
            continue;
        cards.append(QVariantMap{{QStringLiteral("index"), int(i)},
                                 {QStringLiteral("iconName"), text(core::kindIconName(service->kind))},
                                 {QStringLiteral("title"), text(service->name) + QStringLiteral(" · ") +
                                                               text(core::countryName(service->country))},
                                 {QStringLiteral("subtitle"), text(record.headline.value_or(service->summary))}});
    }
    return cards;
}

QVariantList HomeScreenState::recentRuns() const {
    return runCards(kRecentRuns);
}

QVariantList HomeScreenState::allRuns() const {
    return runCards(m_history.size());
}

std::vector<const core::ServiceDef*> HomeScreenState::favouriteDefs() const {
    std::vector<const core::ServiceDef*> services;
    for (const QString& id : *m_favourites)
        if (const core::ServiceDef* service = core::serviceById(id.toStdString()))
            services.push_back(service);
    return services;
}

QVariantList HomeScreenState::favouriteServices() const {
    QVariantList cards;
    for (const core::ServiceDef* service : favouriteDefs())
        cards.append(serviceCard(*service));
    return cards;
}

QVariantList HomeScreenState::serviceGroups() const {
    QVariantList groups;
    for (core::ServiceGroup group : core::serviceGroups()) {
        const auto services = core::servicesInGroup(m_country, group);
        if (services.empty())
            continue;
        QVariantList cards;
        for (const core::ServiceDef* service : services)
            cards.append(serviceCard(*service));
        groups.append(QVariantMap{{QStringLiteral("label"), text(core::groupLabel(group, m_country))},
                                  {QStringLiteral("services"), cards}});
    }
    return groups;
}

bool HomeScreenState::showNothingYet() const {
    return m_history.empty() && favouriteDefs().empty();
}

QString HomeScreenState::versionLine() const {
    return QStringLiteral("CorvantaAPI v" CORVANTA_VERSION);
}

void HomeScreenState::setEmail(const QString& email) {
    if (email == m_email)
        return;
    m_email = email;
    emit inputsChanged();
}

void HomeScreenState::setCredits(std::optional<core::CreditsSummary> credits) {
    m_credits = std::move(credits);
    emit inputsChanged();
    _loadLibrary();
}

void HomeScreenState::setTab(int tab) {
    if (tab != m_tab) {
        m_tab = tab;
        emit tabChanged();
    }
    _loadLibrary();
}

void HomeScreenState::setCountryIndex(int index) {
    const auto& list = core::countries();
    if (index >= 0 && std::size_t(index) < list.size())
        _setCountry(list[std::size_t(index)].code);
}

void HomeScreenState::openCountry(int index) {
    const auto& list = core::countries();
    if (index >= 0 && std::size_t(index) < list.size())
        _openCountry(list[std::size_t(index)].code);
}

void HomeScreenState::toggleFavourite(const QString& serviceId) {
    if (const core::ServiceDef* service = core::serviceById(serviceId.toStdString()))
        _toggleFavourite(*service);
}

void HomeScreenState::openService(const QString& serviceId) {
    if (const core::ServiceDef* service = core::serviceById(serviceId.toStdString()))
        m_onOpenService(*service, std::nullopt);
}

void HomeScreenState::openRun(int index) {
    if (index < 0 || std::size_t(index) >= m_history.size())
        return;
    const core::RunRecord& record = m_history[std::size_t(index)];
    if (const core::ServiceDef* service = core::serviceById(record.service))
        m_onOpenService(*service, record.values);
}

ServiceSearchScreenState* HomeScreenState::_searchScreenState() {
    QPointer home(this);
    return new ServiceSearchScreenState(
        m_favourites,
        [home](const core::ServiceDef& service) {
            if (home)
                home->_toggleFavourite(service);
        },
        m_onOpenService);
}

void HomeScreenState::openSearch() {
    Navigator::instance()->push(QStringLiteral("screens/ServiceSearchScreen.qml"), {}, _searchScreenState());
}

void HomeScreenState::openHistory() {
    m_onOpenHistory();
}

void HomeScreenState::openPayrollBook() {
    m_onOpenPayrollBook();
}

void HomeScreenState::signOut() {
    m_onSignOut();
}

QCoro::Task<> HomeScreenState::_loadLibrary() {
    QPointer self(this);
    QStringList favourites;
    std::vector<core::RunRecord> history;
    std::optional<QString> lastCountry;
    try {
        favourites = co_await m_library.loadFavourites();
        if (!self)
            co_return;
        history = co_await m_library.loadHistory();
        if (!self)
            co_return;
        lastCountry = co_await m_library.loadLastCountry();
    } catch (const std::exception&) {
        co_return; // a damaged store leaves the page as it was
    }
    if (!self)
        co_return;
    *m_favourites = favourites;
    m_history = std::move(history);
    if (lastCountry)
        if (const auto country = core::countryFromCodeName(lastCountry->toStdString()))
            m_country = *country;
    emit contentChanged();
}

void HomeScreenState::_toggleFavourite(const core::ServiceDef& service) {
    const QString id = text(service.id);
    if (!m_favourites->removeOne(id))
        m_favourites->append(id);
    emit contentChanged();
    ignoringFailure(m_library.saveFavourites(*m_favourites));
}

void HomeScreenState::_setCountry(core::CountryCode country) {
    m_country = country;
    emit contentChanged();
    ignoringFailure(m_library.saveLastCountry(text(core::countryCodeName(country))));
}

void HomeScreenState::_openCountry(core::CountryCode country) {
    _setCountry(country);
    setTab(1);
}
