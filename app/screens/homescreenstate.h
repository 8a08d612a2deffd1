#pragma once

#include "core/forms/replies.h"
#include "core/forms/runrecord.h"
#include "core/registry/catalogue.h"
#include "main/gatecallbacks.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ServiceSearchScreenState;
class SharedPrefsLibraryStore;

/**
 * @brief The signed-in start page with its Home, Services and Account tabs: the local run
 * library, favourites and last country, and the gate's callbacks for everything it opens.
 */
class HomeScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(QString email READ email NOTIFY inputsChanged)
    Q_PROPERTY(QString creditsPillText READ creditsPillText NOTIFY inputsChanged)
    /** The Account tab's balance: "…", "Unlimited" or the balance. */
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY inputsChanged)
    /** "<used> used · <bought> bought in total", or "" while unknown or unlimited. */
    Q_PROPERTY(QString usageLine READ usageLine NOTIFY inputsChanged)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(int countryIndex READ countryIndex NOTIFY contentChanged)
    Q_PROPERTY(QStringList countryNames READ countryNames CONSTANT)
    /** Cards ({name, countText, index}) of the Home tab's country list. */
    Q_PROPERTY(QVariantList countryCards READ countryCards CONSTANT)
    /** Run-again cards ({index, iconName, title, subtitle}) of the first three runs. */
    Q_PROPERTY(QVariantList recentRuns READ recentRuns NOTIFY contentChanged)
    /** Run-again cards of every remembered run. */
    Q_PROPERTY(QVariantList allRuns READ allRuns NOTIFY contentChanged)
    /** The favourite catalogue services, in the order they were starred. */
    Q_PROPERTY(QVariantList favouriteServices READ favouriteServices NOTIFY contentChanged)
    /** The Services tab: [{label, services}] for the chosen country, groups without services left out. */
    Q_PROPERTY(QVariantList serviceGroups READ serviceGroups NOTIFY contentChanged)
    Q_PROPERTY(bool historyEmpty READ historyEmpty NOTIFY contentChanged)
    Q_PROPERTY(bool showNothingYet READ showNothingYet NOTIFY contentChanged)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)

public:
    using Action = std::function<QCoro::Task<>()>;
    using Opener = std::function<void()>;

    /** The store must outlive the page. */
    HomeScreenState(QString email, std::optional<core::CreditsSummary> credits, Action onSignOut,
                    OpenServiceCallback onOpenService, SharedPrefsLibraryStore& libraryStore, Opener onOpenHistory,
                    Opener onOpenPayrollBook, QObject* parent = nullptr);

    [[nodiscard]] QString email() const { return m_email; }
    [[nodiscard]] QString creditsPillText() const;
    [[nodiscard]] QString balanceText() const;
    [[nodiscard]] QString usageLine() const;
    [[nodiscard]] int tab() const { return m_tab; }
    [[nodiscard]] int countryIndex() const;
    [[nodiscard]] core::CountryCode country() const { return m_country; }
    [[nodiscard]] QStringList countryNames() const;
    [[nodiscard]] QVariantList countryCards() const;
    [[nodiscard]] QVariantList recentRuns() const;
    [[nodiscard]] QVariantList allRuns() const;
    [[nodiscard]] QVariantList favouriteServices() const;
    [[nodiscard]] QVariantList serviceGroups() const;
    [[nodiscard]] bool historyEmpty() const { return m_history.empty(); }
    [[nodiscard]] bool showNothingYet() const;
    [[nodiscard]] QString versionLine() const;
    [[nodiscard]] const std::vector<core::RunRecord>& history() const { return m_history; }
    [[nodiscard]] const QStringList& favourites() const { return *m_favourites; }

    /** The gate's new inputs; a new summary reloads the library (that is how a finished run shows up). */
    void setEmail(const QString& email);
    void setCredits(std::optional<core::CreditsSummary> credits);

    /** Chooses a tab and reloads the library. */
    void setTab(int tab);
    Q_INVOKABLE void setCountryIndex(int index);
    Q_INVOKABLE void openCountry(int index);
    Q_INVOKABLE void toggleFavourite(const QString& serviceId);
    Q_INVOKABLE void openService(const QString& serviceId);
    /** Opens the run's service starting from the run's values. */
    Q_INVOKABLE void openRun(int index);
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openHistory();
    Q_INVOKABLE void openPayrollBook();
    /** Signs out; the page asks for confirmation first. */
    Q_INVOKABLE void signOut();

    QCoro::Task<> _loadLibrary();
    /** The search page's state: it stars through this page and opens services through the gate. */
    [[nodiscard]] ServiceSearchScreenState* _searchScreenState();
    void _toggleFavourite(const core::ServiceDef& service);
    void _setCountry(core::CountryCode country);
    void _openCountry(core::CountryCode country);

signals:
    void inputsChanged();
    void tabChanged();
    void contentChanged();

private:
    [[nodiscard]] QVariantMap serviceCard(const core::ServiceDef& service) const;
    [[nodiscard]] QVariantList runCards(std::size_t count) const;
    [[nodiscard]] std::vector<const core::ServiceDef*> favouriteDefs() const;

    QString m_email;
    std::optional<core::CreditsSummary> m_credits;
    Action m_onSignOut;
    OpenServiceCallback m_onOpenService;
    SharedPrefsLibraryStore& m_library;
    Opener m_onOpenHistory;
    Opener m_onOpenPayrollBook;

    int m_tab = 0;
    core::CountryCode m_country = core::CountryCode::ca;
    // Shared with the search page, which stars services through this page.
    std::shared_ptr<QStringList> m_favourites = std::make_shared<QStringList>();
    std::vector<core::RunRecord> m_history;
};
