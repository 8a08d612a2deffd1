#include "common/navigator.h"
#include "fakesession.h"
#include "qmltesthelper.h"
#include "screens/homescreenstate.h"
#include "screens/servicesearchscreenstate.h"
#include "stores/preferencestore.h"
#include "stores/sharedprefslibrarystore.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kHint = QStringLiteral("Search by name or by plain words: payroll, ABN, GST, postcode, holidays…");

QStringList titles(const QList<ServiceSection>& groups) {
    QStringList list;
    for (const ServiceSection& group : groups)
        list.append(group.title);
    return list;
}

QStringList idsOf(const ServiceSection& group) {
    QStringList list;
    for (const ServiceEntry& service : group.services)
        list.append(service.serviceId);
    return list;
}

/** @brief Records each opened service with the depth of the page stack at that moment. */
class SearchSession : public FakeSession {
public:
    Navigator* navigator = nullptr;
    int depthAtOpen = -1;
    void openService(const core::ServiceDef& service, std::optional<core::TextMap> initialValues) override {
        FakeSession::openService(service, std::move(initialValues));
        depthAtOpen = navigator ? navigator->depth() : -1;
    }
};

} // namespace

class TestServiceSearch : public QObject {
    Q_OBJECT

private:
    // The home page the search is opened from, over a real store, on this navigator.
    std::unique_ptr<HomeScreenState> makeHome(Navigator& navigator) {
        m_session->navigator = &navigator;
        return std::make_unique<HomeScreenState>(*m_session, navigator, *m_library, QString());
    }

    /** The search page as the home page opens it. */
    std::unique_ptr<ServiceSearchScreenState> searchFrom(HomeScreenState& home) {
        return std::make_unique<ServiceSearchScreenState>(*m_session, m_navigator, home.favourites());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<SharedPrefsLibraryStore> m_library;
    std::unique_ptr<SearchSession> m_session;
    Navigator m_navigator;

private Q_SLOTS:
    void init() {
        const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        m_prefs = std::make_unique<PreferenceStore>(path);
        m_library = std::make_unique<SharedPrefsLibraryStore>(*m_prefs);
        m_session = std::make_unique<SearchSession>();
    }

    void emptyAndBlankQueriesShowTheHint() {
        auto home = makeHome(m_navigator);
        auto search = searchFrom(*home);
        QCOMPARE(search->message(), kHint);
        QVERIFY(!search->showClear());
        search->setQuery(QStringLiteral("   "));
        QCOMPARE(search->message(), kHint);
        QVERIFY(search->showClear());
        QVERIFY(search->groups().isEmpty());
        search->clear();
        QCOMPARE(search->query(), QString());
        QVERIFY(!search->showClear());
    }

    void resultsAreGroupedByCountry() {
        auto home = makeHome(m_navigator);
        auto search = searchFrom(*home);
        search->setQuery(QStringLiteral(" GST "));
        QCOMPARE(search->message(), QString());
        const QList<ServiceSection> groups = search->groups();
        QCOMPARE(titles(groups), QStringList({"Canada", "Australia"}));
        QCOMPARE(idsOf(groups[0]), QStringList({"ca-tax-categories", "ca-classify-product", "ca-calculate-tax"}));
        QCOMPARE(idsOf(groups[1]), QStringList({"au-business-number", "au-tax-categories", "au-classify-product"}));
    }

    void noMatchQuotesTheTrimmedQuery() {
        auto home = makeHome(m_navigator);
        auto search = searchFrom(*home);
        search->setQuery(QStringLiteral("  zebra crossing "));
        QCOMPARE(
            search->message(),
            QStringLiteral("No service matches \"zebra crossing\". Try a plain word like payroll, tax or holidays."));
        QVERIFY(search->groups().isEmpty());
    }

    void starsChangeTheHomeFavourites() {
        auto home = makeHome(m_navigator);
        auto search = searchFrom(*home);
        search->setQuery(QStringLiteral("payroll au"));
        QSignalSpy redraws(search.get(), &ServiceSearchScreenState::changed);
        search->toggleFavourite(QStringLiteral("au-payroll"));
        QCOMPARE(redraws.size(), 1);
        QVERIFY(search->groups()[0].services[0].favourite);
        QCOMPARE(home->favouriteServices().size(), 1);
        QCOMPARE(home->favouriteServices()[0].serviceId, QStringLiteral("au-payroll"));
        QCOMPARE(m_library->loadFavourites(), QStringList({"au-payroll"}));

        // Home was closed under the search page: the star no longer reaches it, and nothing breaks.
        home.reset();
        search->toggleFavourite(QStringLiteral("au-payroll"));
    }

    void resultClosesTheSearchBeforeOpening() {
        QmlPageLoader loader;
        QQuickItem* stack = loader.load(QStringLiteral("main/AppStack.qml"));
        QVERIFY2(stack, qPrintable(loader.warnings().join('\n')));
        Navigator& navigator = Navigator::of(loader.engine());
        auto home = makeHome(navigator);
        navigator.push(Page::Waiting);
        home->openSearch();
        QCOMPARE(navigator.depth(), 2);
        QVERIFY(loader.settle());

        auto* page = qobject_cast<QQuickItem*>(stack->property("currentItem").value<QObject*>());
        QVERIFY(page);
        auto* search = page->findChild<ServiceSearchScreenState*>();
        QVERIFY(search);
        auto* searchField = page->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(searchField && searchField->hasActiveFocus());
        searchField->setProperty("text", QStringLiteral("GST"));
        QMetaObject::invokeMethod(searchField, "textEdited");
        QCOMPARE(search->query(), QStringLiteral("GST"));
        QVERIFY(loader.settle());
        QVERIFY(page->findChild<QQuickItem*>(QStringLiteral("clearSearch"))->isVisible());

        search->openService(QStringLiteral("ca-calculate-tax"));
        QCOMPARE(m_session->openedServices.size(), 1u);
        QCOMPARE(m_session->openedServices[0].id, std::string("ca-calculate-tax"));
        QVERIFY(!m_session->openedServices[0].initialValues);
        QCOMPARE(m_session->depthAtOpen, 1);
        QVERIFY(waitForDeleted(page));
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join('\n')));
    }

    void ctrlFOpensTheSearchFromHome() {
        QmlPageLoader loader;
        QQuickItem* stack = loader.load(QStringLiteral("main/AppStack.qml"));
        QVERIFY2(stack, qPrintable(loader.warnings().join('\n')));
        Navigator& navigator = Navigator::of(loader.engine());
        auto home = makeHome(navigator);
        navigator.push(Page::Home, nullptr, {{"state", QVariant::fromValue(home.get())}});
        QVERIFY(loader.settle());
        loader.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&loader.window()));

        QTest::keyClick(&loader.window(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(navigator.depth(), 2);
        QVERIFY(loader.settle());
        // On the search page itself the shortcut is off: no second search piles up.
        QTest::keyClick(&loader.window(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(navigator.depth(), 2);
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join('\n')));
    }

private:
    static bool waitForDeleted(QQuickItem* item) {
        QPointer<QQuickItem> watched(item);
        return QTest::qWaitFor([&] { return watched.isNull(); }, 5000);
    }
};

QTEST_MAIN(TestServiceSearch)
#include "tst_servicesearch.moc"
