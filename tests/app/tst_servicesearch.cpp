#include "main/navigator.h"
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

QStringList field(const QVariantList& maps, const QString& key) {
    QStringList list;
    for (const QVariant& map : maps)
        list.append(map.toMap().value(key).toString());
    return list;
}

QStringList idsOf(const QVariant& group) {
    return field(group.toMap().value(QStringLiteral("services")).toList(), QStringLiteral("id"));
}

} // namespace

class TestServiceSearch : public QObject {
    Q_OBJECT

private:
    // The home page the search is opened from, over a real store; opening a service is recorded
    // with the depth of the page stack at that moment.
    std::unique_ptr<HomeScreenState> makeHome() {
        return std::make_unique<HomeScreenState>(
            QString(), std::nullopt, []() -> QCoro::Task<> { co_return; },
            [this](const core::ServiceDef& service, std::optional<core::TextMap> values) {
                m_opened.append(QString::fromStdString(service.id));
                m_openedWithValues = values.has_value();
                m_depthAtOpen = Navigator::instance()->depth();
            },
            *m_library, [] {}, [] {});
    }

    QTemporaryDir m_dir;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<SharedPrefsLibraryStore> m_library;
    QStringList m_opened;
    bool m_openedWithValues = false;
    int m_depthAtOpen = -1;

private Q_SLOTS:
    void init() {
        const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        m_prefs = std::make_unique<PreferenceStore>(path);
        m_library = std::make_unique<SharedPrefsLibraryStore>(*m_prefs);
        m_opened.clear();
    }

    void emptyAndBlankQueriesShowTheHint() {
        auto home = makeHome();
        std::unique_ptr<ServiceSearchScreenState> search(home->_searchScreenState());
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
        auto home = makeHome();
        std::unique_ptr<ServiceSearchScreenState> search(home->_searchScreenState());
        search->setQuery(QStringLiteral(" GST "));
        QCOMPARE(search->message(), QString());
        const QVariantList groups = search->groups();
        QCOMPARE(field(groups, QStringLiteral("country")), QStringList({"Canada", "Australia"}));
        QCOMPARE(idsOf(groups[0]), QStringList({"ca-tax-categories", "ca-classify-product", "ca-calculate-tax"}));
        QCOMPARE(idsOf(groups[1]), QStringList({"au-business-number", "au-tax-categories", "au-classify-product"}));
    }

    void noMatchQuotesTheTrimmedQuery() {
        auto home = makeHome();
        std::unique_ptr<ServiceSearchScreenState> search(home->_searchScreenState());
        search->setQuery(QStringLiteral("  zebra crossing "));
        QCOMPARE(
            search->message(),
            QStringLiteral("No service matches \"zebra crossing\". Try a plain word like payroll, tax or holidays."));
        QVERIFY(search->groups().isEmpty());
    }

    void starsChangeTheHomeFavourites() {
        auto home = makeHome();
        std::unique_ptr<ServiceSearchScreenState> search(home->_searchScreenState());
        search->setQuery(QStringLiteral("payroll au"));
        QSignalSpy redraws(search.get(), &ServiceSearchScreenState::changed);
        search->toggleFavourite(QStringLiteral("au-payroll"));
        QCOMPARE(redraws.size(), 1);
        const QVariantMap card = search->groups()[0].toMap().value(QStringLiteral("services")).toList()[0].toMap();
        QVERIFY(card.value(QStringLiteral("favourite")).toBool());
        QCOMPARE(field(home->favouriteServices(), QStringLiteral("id")), QStringList({"au-payroll"}));
        QCOMPARE(QCoro::waitFor(m_library->loadFavourites()), QStringList({"au-payroll"}));

        // Home was closed under the search page: the star no longer reaches it, and nothing breaks.
        home.reset();
        search->toggleFavourite(QStringLiteral("au-payroll"));
    }

    void resultClosesTheSearchBeforeOpening() {
        auto home = makeHome();
        QmlPageLoader loader;
        QQuickItem* stack = loader.load(QStringLiteral("main/AppStack.qml"));
        QVERIFY2(stack, qPrintable(loader.warnings().join('\n')));
        Navigator::instance()->attach(stack);
        Navigator::instance()->push(QStringLiteral("main/WaitingPage.qml"), {});
        home->openSearch();
        QCOMPARE(Navigator::instance()->depth(), 2);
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
        QCOMPARE(m_opened, QStringList({"ca-calculate-tax"}));
        QVERIFY(!m_openedWithValues);
        QCOMPARE(m_depthAtOpen, 1);
        QVERIFY(waitForDeleted(page));
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join('\n')));
    }

    void ctrlFOpensTheSearchFromHome() {
        auto home = makeHome();
        QmlPageLoader loader;
        QQuickItem* stack = loader.load(QStringLiteral("main/AppStack.qml"));
        QVERIFY2(stack, qPrintable(loader.warnings().join('\n')));
        Navigator::instance()->attach(stack);
        Navigator::instance()->push(QStringLiteral("screens/HomeScreen.qml"),
                                    {{"state", QVariant::fromValue(home.get())}});
        QVERIFY(loader.settle());
        loader.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&loader.window()));

        QTest::keyClick(&loader.window(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(Navigator::instance()->depth(), 2);
        QVERIFY(loader.settle());
        // On the search page itself the shortcut is off: no second search piles up.
        QTest::keyClick(&loader.window(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(Navigator::instance()->depth(), 2);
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
