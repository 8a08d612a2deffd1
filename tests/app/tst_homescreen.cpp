#include "qmltesthelper.h"
#include "screens/homescreenstate.h"
#include "stores/preferencestore.h"
#include "stores/sharedprefslibrarystore.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

core::RunRecord run(const std::string& service, std::optional<std::string> headline = std::nullopt,
                    core::TextMap values = {}) {
    static std::int64_t clock = 1'760'000'000'000;
    return core::RunRecord{service, std::move(values), std::move(headline), ++clock};
}

QStringList ids(const QVariantList& cards) {
    QStringList list;
    for (const QVariant& card : cards)
        list.append(card.toMap().value(QStringLiteral("id")).toString());
    return list;
}

QStringList values(const QVariantList& maps, const QString& key) {
    QStringList list;
    for (const QVariant& map : maps)
        list.append(map.toMap().value(key).toString());
    return list;
}

struct Opened {
    std::string service;
    std::optional<core::TextMap> values;
};

} // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HomeScreenState> makeHome(std::optional<core::CreditsSummary> credits = std::nullopt) {
        return std::make_unique<HomeScreenState>(
            QStringLiteral("ada@example.com"), std::move(credits),
            [this]() -> QCoro::Task<> {
                ++m_signOuts;
                co_return;
            },
            [this](const core::ServiceDef& service, std::optional<core::TextMap> values) {
                m_opened.push_back({service.id, std::move(values)});
            },
            *m_library, [this] { ++m_historyOpens; }, [this] { ++m_payrollOpens; });
    }

    // Newest first, as the gate leaves them after each run.
    void remember(std::vector<core::RunRecord> newestFirst) {
        for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
            QCoro::waitFor(m_library->addRun(*it));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<SharedPrefsLibraryStore> m_library;
    std::vector<Opened> m_opened;
    int m_signOuts = 0;
    int m_historyOpens = 0;
    int m_payrollOpens = 0;

private Q_SLOTS:
    void init() {
        const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        m_prefs = std::make_unique<PreferenceStore>(path);
        m_library = std::make_unique<SharedPrefsLibraryStore>(*m_prefs);
        m_opened.clear();
        m_signOuts = m_historyOpens = m_payrollOpens = 0;
    }

    void firstStartWithAnEmptyStore() {
        auto home = makeHome();
        QVERIFY(home->historyEmpty());
        QVERIFY(home->showNothingYet());
        QVERIFY(home->recentRuns().isEmpty());
        QVERIFY(home->favouriteServices().isEmpty());
        QCOMPARE(values(home->countryCards(), QStringLiteral("name")),
                 QStringList({"Canada", "Australia", "United States"}));
        QCOMPARE(values(home->countryCards(), QStringLiteral("countText")),
                 QStringList({"10 services", "7 services", "6 services"}));
        QCOMPARE(home->countryIndex(), 0);
        QCOMPARE(values(home->serviceGroups(), QStringLiteral("label")),
                 QStringList({"Payroll", "Sales Tax", "Addresses & Places", "Business", "Calendar"}));
        QCOMPARE(home->creditsPillText(), QStringLiteral("…"));
        QCOMPARE(home->balanceText(), QStringLiteral("…"));
        QCOMPARE(home->usageLine(), QString());
        QCOMPARE(home->versionLine(), QStringLiteral("CorvantaAPI v29.1.16"));
    }

    void unknownServicesTakeNoRoom() {
        remember({run("ca-payroll", "Net pay per period: $2,250.50"), run("xx-retired"), run("au-holidays"),
                  run("us-holidays"), run("us-payroll")});
        m_prefs->setValue(SharedPrefsLibraryStore::favouritesKey, QStringLiteral(R"(["xx-retired"])"));
        auto home = makeHome();

        const QVariantList recent = home->recentRuns(); // from the first three records only
        QCOMPARE(values(recent, QStringLiteral("title")),
                 QStringList({"Payroll Calculator · Canada", "Public Holidays · Australia"}));
        QCOMPARE(recent[0].toMap().value(QStringLiteral("subtitle")).toString(),
                 QStringLiteral("Net pay per period: $2,250.50"));
        QCOMPARE(recent[1].toMap().value(QStringLiteral("subtitle")).toString(),
                 QString::fromStdString(core::serviceById("au-holidays")->summary));
        QCOMPARE(recent[0].toMap().value(QStringLiteral("iconName")).toString(), QStringLiteral("payments"));
        QCOMPARE(home->allRuns().size(), 4);
        QVERIFY(home->favouriteServices().isEmpty());
        QVERIFY(!home->showNothingYet());
        QVERIFY(!home->historyEmpty());
    }

    void favouritesKeepTheirStarringOrder() {
        auto home = makeHome();
        home->toggleFavourite(QStringLiteral("us-holidays"));
        home->toggleFavourite(QStringLiteral("ca-payroll"));
        home->toggleFavourite(QStringLiteral("au-payroll"));
        home->toggleFavourite(QStringLiteral("us-holidays"));
        QCOMPARE(ids(home->favouriteServices()), QStringList({"ca-payroll", "au-payroll"}));
        QCOMPARE(QCoro::waitFor(m_library->loadFavourites()), QStringList({"ca-payroll", "au-payroll"}));
        QVERIFY(!home->showNothingYet());

        const QVariantMap payrollGroup = home->serviceGroups()[0].toMap();
        const QVariantMap first = payrollGroup.value(QStringLiteral("services")).toList()[0].toMap();
        QCOMPARE(first.value(QStringLiteral("id")).toString(), QStringLiteral("ca-payroll"));
        QVERIFY(first.value(QStringLiteral("favourite")).toBool());

        // A later page reads the same set back.
        QCOMPARE(ids(makeHome()->favouriteServices()), QStringList({"ca-payroll", "au-payroll"}));
    }

    void lastCountryChoosesTheServicesTab_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("salesTaxLabel");
        QTest::newRow("au") << "au" << 1 << "GST";
        QTest::newRow("us") << "us" << 2 << "Sales Tax";
        QTest::newRow("unknown text") << "fr" << 0 << "Sales Tax";
    }

    void lastCountryChoosesTheServicesTab() {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QFETCH(QString, salesTaxLabel);
        m_prefs->setValue(SharedPrefsLibraryStore::lastCountryKey, stored);
        auto home = makeHome();
        QCOMPARE(home->countryIndex(), index);
        QCOMPARE(home->serviceGroups()[1].toMap().value(QStringLiteral("label")).toString(), salesTaxLabel);
    }

    void choosingACountrySavesIt() {
        auto home = makeHome();
        home->setCountryIndex(2);
        QCOMPARE(home->countryIndex(), 2);
        QCOMPARE(QCoro::waitFor(m_library->loadLastCountry()), std::optional(QStringLiteral("us")));
        QCOMPARE(home->tab(), 0);
        home->openCountry(1);
        QCOMPARE(home->tab(), 1);
        QCOMPARE(home->countryIndex(), 1);
        QCOMPARE(QCoro::waitFor(m_library->loadLastCountry()), std::optional(QStringLiteral("au")));
        QCOMPARE(values(home->serviceGroups(), QStringLiteral("label")),
                 QStringList({"Payroll", "GST", "Addresses & Places", "Business", "Calendar"}));
        QCOMPARE(ids(home->serviceGroups()[1].toMap().value(QStringLiteral("services")).toList()),
                 QStringList({"au-tax-categories", "au-classify-product"}));
    }

    void newCreditsAndTabChangesReloadTheLibrary() {
        auto home = makeHome();
        remember({run("ca-holidays")});
        QVERIFY(home->historyEmpty());
        home->setCredits(core::CreditsSummary{12.5, false, 3, 1000});
        QCOMPARE(home->allRuns().size(), 1);
        QCOMPARE(home->creditsPillText(), QStringLiteral("12.5 credits"));
        QCOMPARE(home->balanceText(), QStringLiteral("12.5"));
        QCOMPARE(home->usageLine(), QStringLiteral("3 used · 1000 bought in total"));

        remember({run("au-payroll"), run("ca-holidays")});
        home->setTab(2);
        QCOMPARE(home->allRuns().size(), 3);
        QCOMPARE(values(home->recentRuns(), QStringLiteral("title"))[0],
                 QStringLiteral("Payroll Calculator · Australia"));

        home->setCredits(core::CreditsSummary{0, true, 3, 1000});
        QCOMPARE(home->balanceText(), QStringLiteral("Unlimited"));
        QCOMPARE(home->usageLine(), QString());
    }

    void runAgainOpensTheServiceWithItsValues() {
        const core::TextMap form{{"province", "ON"}, {"salary", " 78000 "}, {"bonus", ""}};
        remember({run("ca-payroll", std::nullopt, form)});
        auto home = makeHome();
        home->openRun(0);
        home->openService(QStringLiteral("ca-holidays"));
        QCOMPARE(m_opened.size(), 2u);
        QCOMPARE(m_opened[0].service, std::string("ca-payroll"));
        QCOMPARE(m_opened[0].values, std::optional(form));
        QCOMPARE(m_opened[1].service, std::string("ca-holidays"));
        QCOMPARE(m_opened[1].values, std::nullopt);
        home->openHistory();
        home->openPayrollBook();
        QCOMPARE(m_historyOpens, 1);
        QCOMPARE(m_payrollOpens, 1);
    }

    void damagedStoreLeavesThePageAsItWas() {
        remember({run("ca-payroll")});
        m_prefs->setValue(SharedPrefsLibraryStore::favouritesKey, QStringLiteral(R"(["us-payroll"])"));
        auto home = makeHome();
        m_prefs->setValue(SharedPrefsLibraryStore::historyKey, QStringLiteral("[{not json"));
        m_prefs->setValue(SharedPrefsLibraryStore::favouritesKey, QStringLiteral("[]"));
        home->setTab(1);
        QCOMPARE(home->allRuns().size(), 1);
        QCOMPARE(ids(home->favouriteServices()), QStringList({"us-payroll"}));
    }

    void pageLoadsWithoutWarnings() {
        remember({run("ca-payroll", "Net pay per period: $2,250.50"), run("us-holidays")});
        auto home = makeHome(core::CreditsSummary{40, false, 60, 100});
        home->toggleFavourite(QStringLiteral("au-business-number"));
        QmlPageLoader loader;
        QVERIFY2(loader.load(QStringLiteral("screens/HomeScreen.qml"), {{"state", QVariant::fromValue(home.get())}}),
                 qPrintable(loader.warnings().join('\n')));
        QVERIFY(loader.settle());
        for (int tab : {1, 2, 0}) {
            home->setTab(tab);
            QVERIFY(loader.settle());
        }

        QObject* dialog = loader.item()->findChild<QObject*>(QStringLiteral("signOutDialog"));
        QVERIFY(dialog);
        QMetaObject::invokeMethod(dialog, "open");
        QMetaObject::invokeMethod(dialog, "reject");
        QCOMPARE(m_signOuts, 0);
        QMetaObject::invokeMethod(dialog, "open");
        QMetaObject::invokeMethod(dialog, "accept");
        QCOMPARE(m_signOuts, 1);
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join('\n')));
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_homescreen.moc"
