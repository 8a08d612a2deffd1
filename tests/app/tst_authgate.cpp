#include "auth/sessionvault.h"
#include "common/navigator.h"
#include "core/errors.h"
#include "gatefixture.h"
#include "localbackend.h"
#include "main/appwindow.h"
#include "main/confirmemailscreenstate.h"
#include "qmltesthelper.h"
#include "screens/homescreenstate.h"
#include "screens/loginscreenstate.h"
#include "stubserver.h"
#include "views/creditstext.h"

#include <QDateTime>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using namespace std::chrono_literals;

namespace {

const QString kPassword = QStringLiteral("correct horse 1");

std::string tokenReply(const std::string& access, const std::string& email) {
    return core::Json{{"access_token", access},
                      {"token_type", "bearer"},
                      {"expires_in", 3600},
                      {"refresh_token", "refresh-" + access},
                      {"user", {{"id", "user-" + access}, {"email", email}}}}
        .dump();
}

// Every field of the form, as the service page hands them over: untrimmed, empty ones included.
core::TextMap payrollForm() {
    core::TextMap values;
    for (const core::ServiceField& field : core::serviceById("ca-payroll")->fields)
        values.set(field.key, "");
    values.set("province", "ON");
    values.set("salary", " 78000 ");
    return values;
}

} // namespace

class TestAuthGate : public QObject {
    Q_OBJECT

private:
    // A stub backend that signs anyone in, counts them confirmed and knows their credits.
    std::unique_ptr<StubServer> confirmedStub() {
        auto stub = std::make_unique<StubServer>();
        stub->on("POST", "/auth/v1/token", [](const RecordedRequest& request) {
            const core::Json body = core::Json::parse(request.body);
            // A refresh token is "refresh-access-" followed by the address.
            const std::string email = body.contains("email") ? body.at("email").get<std::string>()
                                                             : body.at("refresh_token").get<std::string>().substr(15);
            return StubReply::json(200, tokenReply("access-" + email, email));
        });
        stub->on("GET", "/functions/v1/canadian-api/credits",
                 StubReply::json(
                     200, R"({"balance": 40, "unlimited": false, "total_consumed": 60, "total_purchased": 100})"));
        stub->on("GET", "/functions/v1/canadian-api/confirmation-status",
                 StubReply::json(200, R"({"confirmed": true})"));
        stub->on("POST", "/auth/v1/logout", StubReply{204, "", ""});
        stub->on("GET", "/functions/v1/canadian-api/app-history", StubReply::json(200, R"({"runs": []})"));
        return stub;
    }

    // The page the gate's loader shows: its view-model is the gate's current page.
    static QObject* shownState(QQuickItem* gateItem) {
        auto* loader = gateItem->findChild<QQuickItem*>(QString(), Qt::FindDirectChildrenOnly);
        auto* page = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
        return page ? page->property("state").value<QObject*>() : nullptr;
    }

    static void signInToHome(GateFixture& fixture, const QString& email = QStringLiteral("ada@example.com")) {
        QCoro::waitFor(fixture.session().signIn(email, kPassword));
        QVERIFY(fixture.waitForRoute(Page::Home));
        QVERIFY(waitUntil([&] { return fixture.credits().summary().has_value(); }));
    }

private Q_SLOTS:
    void initTestCase() {
        if (!keychainAvailable())
            QSKIP("no Secret Service keychain in this session (scripts/test provides one)");
    }

    void signInPassesThroughWaitingAndSignOutResetsConfirmation() {
        LocalBackend backend({.autoConfirm = true});
        GateFixture fixture(backend.settings());
        AuthGateState& gate = fixture.gate();
        QCOMPARE(gate.route(), Page::Login);
        QVERIFY(fixture.page<LoginScreenState>());

        const QString email = QStringLiteral("ada@example.com");
        QCOMPARE(QCoro::waitFor(fixture.session().signUp(email, kPassword, QStringLiteral("CA"), QStringLiteral("ON"))),
                 false);
        QVERIFY(fixture.waitForRoute(Page::Home));
        QCOMPARE(fixture.routes(), QList<Page>({Page::Waiting, Page::Home}));
        QCOMPARE(gate.confirmed(), std::optional(true));

        // The credits reach the home page when their load completes.
        QVERIFY(waitUntil([&] { return fixture.credits().summary().has_value(); }));
        auto* home = fixture.page<HomeScreenState>();
        QVERIFY(home);
        QCOMPARE(home->email(), email);
        QCOMPARE(home->creditsPillText(), creditsPillText(fixture.credits().summary()));
        QVERIFY(creditsPillText(fixture.credits().summary()).endsWith(QStringLiteral(" credits")));

        QCoro::waitFor(fixture.session().signOut());
        QCOMPARE(gate.route(), Page::Login);
        QCOMPARE(gate.confirmed(), std::nullopt);
        QVERIFY(fixture.credits().summary().has_value()); // kept until the next successful load

        fixture.clearRoutes();
        QCoro::waitFor(fixture.session().signIn(email, kPassword));
        QVERIFY(fixture.waitForRoute(Page::Home));
        QCOMPARE(fixture.routes(), QList<Page>({Page::Waiting, Page::Home}));
    }

    void unconfirmedAccountIsSentToConfirmation() {
        LocalBackend backend;
        GateFixture fixture(backend.settings());
        const QString email = QStringLiteral("new@example.com");
        QCOMPARE(QCoro::waitFor(fixture.session().signUp(email, kPassword, QStringLiteral("US"), QStringLiteral("TX"))),
                 false);
        QVERIFY(fixture.waitForRoute(Page::ConfirmEmail));
        QCOMPARE(fixture.routes(), QList<Page>({Page::Waiting, Page::ConfirmEmail}));
        QCOMPARE(fixture.gate().confirmed(), std::optional(false));
        QVERIFY(fixture.page<ConfirmEmailScreenState>());
        // Sign-up asked the service for its confirmation e-mail.
        QVERIFY(waitUntil([&] { return outboxCount(backend.origin(), email) == 1; }));
    }

    void storedSessionStartsOnTheSignedInSide() {
        LocalBackend backend({.autoConfirm = true});
        const QString vault = uniqueVaultService();
        {
            GateFixture first(backend.settings(), {}, vault);
            QCoro::waitFor(first.session().signUp(QStringLiteral("back@example.com"), kPassword, QStringLiteral("AU"),
                                                  QStringLiteral("NSW")));
            QVERIFY(first.waitForRoute(Page::Home));
            // The client keeps the session without making anyone wait for the keychain.
            QVERIFY(waitUntil([&] { return !first.client().auth().isKeychainBusy(); }));
        }
        GateFixture next(backend.settings(), {}, vault);
        QCOMPARE(next.gate().route(), Page::Waiting);
        QVERIFY(next.waitForRoute(Page::Home));
        QVERIFY(!next.routes().contains(Page::Login));
    }

    void tokenRefreshReloadsWithoutWaiting() {
        LocalBackend backend({.jwtExpirySeconds = 3, .autoConfirm = true});
        AuthTimings timings;
        timings.checkInterval = 100ms;
        timings.refreshMargin = 2s;
        GateFixture fixture(backend.settings(), timings);
        QCoro::waitFor(fixture.session().signUp(QStringLiteral("long@example.com"), kPassword, QStringLiteral("CA"),
                                                QStringLiteral("BC")));
        QVERIFY(fixture.waitForRoute(Page::Home));
        QVERIFY(waitUntil([&] { return fixture.credits().summary().has_value(); }));
        auto* home = fixture.page<HomeScreenState>();

        int refreshes = 0;
        QObject context;
        fixture.client().auth().subscribe(&context, [&](AuthEvent event, const std::optional<AuthSession>&) {
            refreshes += event == AuthEvent::tokenRefreshed ? 1 : 0;
        });
        int creditLoads = 0;
        connect(&fixture.credits(), &Credits::changed, &context, [&] { ++creditLoads; });
        fixture.clearRoutes();

        QVERIFY(waitUntil([&] { return refreshes >= 2 && creditLoads >= 2; }, 10000));
        QVERIFY(fixture.routes().isEmpty());
        QCOMPARE(fixture.gate().confirmed(), std::optional(true));
        QCOMPARE(fixture.page<HomeScreenState>(), home); // the same page, not rebuilt
    }

    void sessionExpiredNoticeLastsUntilTheNextSignIn() {
        LocalBackend backend({.autoConfirm = true});
        GateFixture fixture(backend.settings());
        AuthGateState& gate = fixture.gate();
        const QString email = QStringLiteral("expired@example.com");
        QCoro::waitFor(fixture.session().signUp(email, kPassword, QStringLiteral("OTHER"), std::nullopt));
        QVERIFY(fixture.waitForRoute(Page::Home));

        QCoro::waitFor(fixture.session().expireSession());
        QCOMPARE(gate.route(), Page::Login);
        QVERIFY(!gate.session());
        QCOMPARE(gate.notice(), std::optional(AuthGateState::sessionExpiredNotice));
        QCOMPARE(fixture.page<LoginScreenState>()->notice(), AuthGateState::sessionExpiredNotice);

        QCoro::waitFor(fixture.session().signIn(email, kPassword));
        QCOMPARE(gate.notice(), std::nullopt);
        QVERIFY(fixture.waitForRoute(Page::Home));
        QCoro::waitFor(fixture.session().signOut());
        QCOMPARE(fixture.page<LoginScreenState>()->notice(), QString());
    }

    void runAndRecordMergesUsage_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<int>("consumed");
        QTest::addColumn<int>("purchased");
        QTest::addColumn<bool>("headline");

        QTest::newRow("remaining only") << R"({"per_period": {"net_pay": 2250.5}, "usage": {"remaining": 7}})" << 7.0
                                        << false << 60 << 100 << true;
        QTest::newRow("balance wins over remaining")
            << R"({"usage": {"balance": 5.5, "remaining": 9, "used": 61, "total_purchased": 110, "unlimited": true}})"
            << 5.5 << true << 61 << 110 << false;
        QTest::newRow("no usage") << R"({"per_period": {"net_pay": 2250.5}})" << 40.0 << false << 60 << 100 << true;
        QTest::newRow("usage not an object") << R"({"note": "ok", "usage": 3})" << 40.0 << false << 60 << 100 << false;
    }

    void runAndRecordMergesUsage() {
        QFETCH(QString, reply);
        auto stub = confirmedStub();
        stub->on("POST", "/functions/v1/canadian-api/app-run", StubReply::json(200, reply.toStdString()));
        GateFixture fixture(testSettings(stub->origin()));
        signInToHome(fixture);

        const core::ServiceDef& service = *core::serviceById("ca-payroll");
        const RunResult result = QCoro::waitFor(fixture.session().runAndRecord(service, payrollForm()));

        QFETCH(double, balance);
        QFETCH(bool, unlimited);
        QFETCH(int, consumed);
        QFETCH(int, purchased);
        QCOMPARE(fixture.credits().summary()->balance.get<double>(), balance);
        QCOMPARE(fixture.credits().summary()->unlimited, unlimited);
        QCOMPARE(fixture.credits().summary()->totalConsumed, core::Json(consumed));
        QCOMPARE(fixture.credits().summary()->totalPurchased, core::Json(purchased));
        QCOMPARE(fixture.page<HomeScreenState>()->creditsPillText(), creditsPillText(fixture.credits().summary()));
        QCOMPARE(stub->requestsTo("/functions/v1/canadian-api/credits").size(), 1u); // none after the run

        const auto history = fixture.session().libraryStore().loadHistory();
        QCOMPARE(history.size(), 1u);
        QCOMPARE(history[0].service, std::string("ca-payroll"));
        QCOMPARE(history[0].values, payrollForm());
        QCOMPARE(history[0].ranAtMs, result.receivedAt.toMSecsSinceEpoch());
        QFETCH(bool, headline);
        if (headline)
            QVERIFY(history[0].headline->starts_with("Net pay per period: "));
        else
            QCOMPARE(history[0].headline, std::nullopt);
        // The home page reloaded its library on the new summary.
        QCOMPARE(fixture.page<HomeScreenState>()->history().size(), result.usage ? 1u : 0u);
    }

    void failedRunRecordsNothing() {
        auto stub = confirmedStub();
        stub->on("POST", "/functions/v1/canadian-api/app-run", StubReply::json(402, R"({"error": "No credits left"})"));
        GateFixture fixture(testSettings(stub->origin()));
        signInToHome(fixture);
        const auto before = fixture.credits().summary();

        const auto refusal = waitForFailure<core::ApiError>(
            fixture.session().runAndRecord(*core::serviceById("ca-payroll"), payrollForm()));
        QVERIFY(refusal);
        QCOMPARE(refusal->statusCode(), 402);
        QCOMPARE(refusal->message(), std::string("No credits left"));
        QCOMPARE(fixture.credits().summary(), before);
        QVERIFY(fixture.session().libraryStore().loadHistory().empty());
    }

    void failedCreditsLoadKeepsTheSummary() {
        auto stub = confirmedStub();
        GateFixture fixture(testSettings(stub->origin()));
        signInToHome(fixture);
        const auto before = fixture.credits().summary();
        stub->on("GET", "/functions/v1/canadian-api/credits", StubReply::json(200, R"({"balance": "lots"})"));
        QCOMPARE(QCoro::waitFor(fixture.session().reloadCredits()), std::nullopt);
        QCOMPARE(fixture.credits().summary(), before);
    }

    void signUpWithoutSessionSendsNothing() {
        StubServer stub;
        stub.on(
            "POST", "/auth/v1/signup",
            StubReply::json(
                200, R"({"id": "u1", "email": "link@example.com", "confirmation_sent_at": "2026-01-01T00:00:00Z"})"));
        GateFixture fixture(testSettings(stub.origin()));
        QCOMPARE(QCoro::waitFor(fixture.session().signUp(QStringLiteral("link@example.com"), kPassword,
                                                         QStringLiteral("CA"), QStringLiteral("QC"))),
                 true);
        const auto signups = stub.requestsTo("/auth/v1/signup");
        QCOMPARE(signups.size(), 1u);
        QCOMPARE(signups[0].target,
                 std::string("/auth/v1/signup?redirect_to=https%3A%2F%2Fcorvantaapi.test%2Fdashboard"));
        QVERIFY(stub.requestsTo("/functions/v1/canadian-api/signup-signal").empty());
        QVERIFY(stub.requestsTo("/functions/v1/canadian-api/request-confirmation").empty());
        QCOMPARE(fixture.gate().route(), Page::Login);
    }

    void signUpWithSessionSendsTheSignalThenTheRequest() {
        auto stub = confirmedStub();
        stub->on("POST", "/auth/v1/signup", StubReply::json(200, tokenReply("access-new", "new@example.com")));
        stub->on("POST", "/functions/v1/canadian-api/signup-signal", StubReply::json(200, "{}"));
        stub->on("POST", "/functions/v1/canadian-api/request-confirmation", StubReply::json(200, "{}"));
        GateFixture fixture(testSettings(stub->origin()));
        QCOMPARE(QCoro::waitFor(fixture.session().signUp(QStringLiteral("new@example.com"), kPassword,
                                                         QStringLiteral("OTHER"), std::nullopt)),
                 false);
        const auto signals_ = stub->requestsTo("/functions/v1/canadian-api/signup-signal");
        QCOMPARE(signals_.size(), 1u);
        const core::Json signal = core::Json::parse(signals_[0].body);
        QCOMPARE(signal.at("declared_country"), core::Json("OTHER"));
        QVERIFY(signal.at("declared_region").is_null());
        QVERIFY(signal.at("fingerprint_hash").is_string());
        QCOMPARE(signals_[0].header("authorization"), std::string("Bearer access-new"));
        const auto requests = stub->requestsTo("/functions/v1/canadian-api/request-confirmation");
        QCOMPARE(requests.size(), 1u);
        QCOMPARE(requests[0].body, std::string("{}"));
    }

    void signInRefusalBecomesAPlainError() {
        LocalBackend backend;
        GateFixture fixture(backend.settings());
        const auto refusal =
            waitForFailure<PlainError>(fixture.session().signIn(QStringLiteral("nobody@example.com"), kPassword));
        QVERIFY(refusal);
        const QString text = QString::fromUtf8(refusal->what());
        QCOMPARE(text, QStringLiteral("Exception: Invalid login credentials"));
        QCOMPARE(fixture.gate().route(), Page::Login);
    }

    // The check of an ended session answers for that session only: it must not let the next
    // user in on the previous one's status.
    void confirmationOfAnEndedSessionDoesNotRouteTheNext() {
        auto stub = confirmedStub();
        stub->on("GET", "/functions/v1/canadian-api/confirmation-status", [](const RecordedRequest& request) {
            if (request.header("authorization") == "Bearer access-first@example.com") {
                StubReply reply = StubReply::json(200, R"({"confirmed": true})");
                reply.stall = 600ms;
                return reply;
            }
            return StubReply::json(200, R"({"confirmed": false})");
        });
        GateFixture fixture(testSettings(stub->origin()));
        AuthGateState& gate = fixture.gate();
        QCoro::waitFor(fixture.session().signIn(QStringLiteral("first@example.com"), kPassword));
        QVERIFY(gate.checkingConfirmation());
        QCoro::waitFor(fixture.session().signOut());
        QCoro::waitFor(fixture.session().signIn(QStringLiteral("second@example.com"), kPassword));

        QVERIFY(fixture.waitForRoute(Page::ConfirmEmail));
        QVERIFY(!fixture.routes().contains(Page::Home));
        QCOMPARE(stub->requestsTo("/functions/v1/canadian-api/confirmation-status").size(), 2u);
    }

    // A user's slow replies must not reach the next user: neither the credits nor a run's usage
    // nor a re-check of the confirmation.
    void repliesForAnEndedSessionAreDropped() {
        auto stub = confirmedStub();
        const std::string first = "Bearer access-first@example.com";
        std::atomic<int> firstChecks = 0;
        stub->on("GET", "/functions/v1/canadian-api/credits", [first](const RecordedRequest& request) {
            const bool isFirst = request.header("authorization") == first;
            StubReply reply = StubReply::json(200, core::Json{{"balance", isFirst ? 1 : 2}}.dump());
            reply.stall = isFirst ? 600ms : 0ms;
            return reply;
        });
        stub->on("GET", "/functions/v1/canadian-api/confirmation-status", [&, first](const RecordedRequest& request) {
            if (request.header("authorization") != first || firstChecks++ == 0)
                return StubReply::json(200, R"({"confirmed": false})");
            StubReply reply = StubReply::json(200, R"({"confirmed": true})");
            reply.stall = 600ms;
            return reply;
        });
        StubReply slowRun = StubReply::json(200, R"({"note": "ok", "usage": {"balance": 77}})");
        slowRun.stall = 600ms;
        stub->on("POST", "/functions/v1/canadian-api/app-run", slowRun);
        GateFixture fixture(testSettings(stub->origin()));
        AppServices& session = fixture.session();

        QCoro::waitFor(session.signIn(QStringLiteral("first@example.com"), kPassword));
        QVERIFY(fixture.waitForRoute(Page::ConfirmEmail));
        std::optional<RunResult> run;
        std::optional<bool> recheck;
        auto running = [](AppServices& session, std::optional<RunResult>& run) -> QCoro::Task<> {
            run = co_await session.runAndRecord(*core::serviceById("ca-payroll"), payrollForm());
        }(session, run);
        auto rechecking = [](AppServices& session, std::optional<bool>& recheck) -> QCoro::Task<> {
            recheck = co_await session.recheckConfirmation();
        }(session, recheck);
        QCoro::waitFor(session.signOut());
        QCoro::waitFor(session.signIn(QStringLiteral("second@example.com"), kPassword));
        QVERIFY(waitUntil([&] { return fixture.credits().summary() && fixture.credits().summary()->balance == 2; }));
        QVERIFY(fixture.waitForRoute(Page::ConfirmEmail));

        QVERIFY(waitUntil([&] { return run && recheck; }));
        QTest::qWait(200); // the first user's credits reply was sent before the run's
        QCOMPARE(fixture.credits().summary()->balance, core::Json(2));
        QCOMPARE(recheck, std::optional(false));
        QCOMPARE(fixture.gate().route(), Page::ConfirmEmail);
        QCOMPARE(fixture.gate().confirmed(), std::optional(false));
    }

    void unreadableCheckKeepsAConfirmedUserIn_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cutOff");
        QTest::newRow("server error") << 500 << false;
        QTest::newRow("connection cut") << 200 << true;
    }

    // Every token refresh asks again; only a definite answer may take a confirmed user out.
    void unreadableCheckKeepsAConfirmedUserIn() {
        QFETCH(int, status);
        QFETCH(bool, cutOff);
        auto stub = confirmedStub();
        AuthTimings timings;
        timings.checkInterval = 100ms;
        timings.refreshMargin = 2h; // every check refreshes the hour-long token
        GateFixture fixture(testSettings(stub->origin()), timings);
        signInToHome(fixture);
        fixture.clearRoutes();

        StubReply unreadable = StubReply::json(status, R"({"confirmed": false})");
        unreadable.dropMidBody = cutOff;
        stub->on("GET", "/functions/v1/canadian-api/confirmation-status", unreadable);
        const std::size_t before = stub->requestsTo("/functions/v1/canadian-api/confirmation-status").size();
        QVERIFY(waitUntil(
            [&] { return stub->requestsTo("/functions/v1/canadian-api/confirmation-status").size() >= before + 3; }));
        QTest::qWait(100);
        QCOMPARE(fixture.gate().confirmed(), std::optional(true));
        QVERIFY(fixture.routes().isEmpty());

        stub->on("GET", "/functions/v1/canadian-api/confirmation-status",
                 StubReply::json(200, R"({"confirmed": false})"));
        QVERIFY(fixture.waitForRoute(Page::ConfirmEmail));
    }

    // The window must not wait for the keychain or the network: with a stored session near expiry
    // it shows the waiting page while the refresh is under way, then routes.
    void windowShowsTheWaitingPageUntilTheSessionIsSettled() {
        auto stub = confirmedStub();
        stub->on("POST", "/auth/v1/token", [](const RecordedRequest&) {
            StubReply reply = StubReply::json(200, tokenReply("access-renewed", "back@example.com"));
            reply.stall = 1500ms;
            return reply;
        });
        const Settings settings = testSettings(stub->origin());
        const QString vault = uniqueVaultService();
        AuthSession stored;
        stored.accessToken = QStringLiteral("access-stored");
        stored.refreshToken = QStringLiteral("refresh-stored");
        stored.expiresIn = 3600;
        stored.expiresAt = QDateTime::currentSecsSinceEpoch() + 30;
        stored.user = core::Json{{"email", "back@example.com"}};
        awaitSync(SessionVault(vault, SessionVault::keyFor(settings.backendUrl)).saveSession(stored));

        QmlPageLoader loader; // renders as every other page of these tests does, and records warnings
        BackendClient client(vault);
        const QCoro::Task<> initializing = client.initialize(settings);
        QTemporaryDir dir;
        AppWindow window(client, dir.filePath(QStringLiteral("preferences.ini")));
        QVERIFY(window.load());
        QVERIFY(!client.auth().isSettled());
        QCOMPARE(window.gate().route(), Page::Waiting);

        QVERIFY(waitUntil([&] { return window.gate().route() == Page::Home; }));
        QCOMPARE(client.auth().currentSession()->accessToken, QStringLiteral("access-renewed"));
        QCOMPARE(stub->requestsTo("/auth/v1/token").size(), 1u);
        // Nothing was asked on the stored token the refresh was about to replace.
        for (const RecordedRequest& request : stub->requests())
            if (request.target.starts_with("/functions/"))
                QCOMPARE(request.header("authorization"), std::string("Bearer access-renewed"));
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warningText()));
    }

    void gatePageFollowsTheRoute() {
        auto stub = confirmedStub();
        GateFixture fixture(testSettings(stub->origin()));
        AuthGateState& gate = fixture.gate();
        QmlPageLoader loader;
        QQuickItem* gateItem = loader.load(QStringLiteral("main/AuthGate.qml"), {{"gate", QVariant::fromValue(&gate)}});
        QVERIFY2(gateItem && loader.settle(), qPrintable(loader.warnings().join('\n')));
        QCOMPARE(shownState(gateItem), gate.page());
        QVERIFY(qobject_cast<LoginScreenState*>(shownState(gateItem)));

        signInToHome(fixture);
        QVERIFY(loader.settle());
        QVERIFY(qobject_cast<HomeScreenState*>(shownState(gateItem)));
        QCOMPARE(shownState(gateItem), gate.page());

        QCoro::waitFor(fixture.session().signOut());
        QVERIFY(loader.settle());
        QVERIFY(qobject_cast<LoginScreenState*>(shownState(gateItem)));
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join('\n')));
    }

    void sessionExpiredClosesEveryPageAboveTheGate() {
        auto stub = confirmedStub();
        QmlPageLoader loader;
        QQuickItem* stack = loader.load(QStringLiteral("main/AppStack.qml"));
        QVERIFY2(stack, qPrintable(loader.warnings().join('\n')));
        Navigator& navigator = Navigator::of(loader.engine());
        GateFixture fixture(testSettings(stub->origin()), {}, uniqueVaultService(), &navigator);
        AuthGateState& gate = fixture.gate();
        navigator.push(Page::Gate, nullptr, {{"gate", QVariant::fromValue(&gate)}});
        signInToHome(fixture);

        AppServices& session = fixture.session();
        session.openService(*core::serviceById("ca-payroll"), std::nullopt);
        session.openService(*core::serviceById("ca-holidays"), core::TextMap{{"year", "2026"}});
        session.openBatch(*core::serviceById("ca-holidays"));
        session.openHistory();
        QCOMPARE(navigator.depth(), 5);
        QVERIFY(loader.settle());

        QCoro::waitFor(fixture.session().expireSession());
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(gate.route(), Page::Login);
        QCOMPARE(fixture.page<LoginScreenState>()->notice(), AuthGateState::sessionExpiredNotice);
        QVERIFY(loader.settle());
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join('\n')));
    }
    // The auth client may end the session itself (a refresh refused once the token expired):
    // that closes the pages above the gate too, and the notice is shown once.
    void sessionEndedByTheClientClosesThePagesWithTheNotice() {
        auto stub = confirmedStub();
        stub->on("POST", "/auth/v1/token", [](const RecordedRequest& request) {
            if (request.target.find("grant_type=refresh_token") != std::string::npos)
                return StubReply::json(400, R"({"code":"refresh_token_not_found","message":"Invalid Refresh Token"})");
            core::Json reply = core::Json::parse(tokenReply("access-short", "short@example.com"));
            reply["expires_at"] = QDateTime::currentSecsSinceEpoch() + 2;
            return StubReply::json(200, reply.dump());
        });
        QmlPageLoader loader;
        QQuickItem* stack = loader.load(QStringLiteral("main/AppStack.qml"));
        QVERIFY2(stack, qPrintable(loader.warnings().join('\n')));
        Navigator& navigator = Navigator::of(loader.engine());
        AuthTimings timings;
        timings.checkInterval = 100ms;
        GateFixture fixture(testSettings(stub->origin()), timings, uniqueVaultService(), &navigator);
        AuthGateState& gate = fixture.gate();
        navigator.push(Page::Gate, nullptr, {{"gate", QVariant::fromValue(&gate)}});
        signInToHome(fixture);
        fixture.session().openService(*core::serviceById("ca-payroll"), std::nullopt);
        fixture.session().openHistory();
        QCOMPARE(navigator.depth(), 3);

        QVERIFY(fixture.waitForRoute(Page::Login, 8000));
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(fixture.page<LoginScreenState>()->notice(), AuthGateState::sessionExpiredNotice);
        loader.clearWarnings(); // the client's diagnostics of the refused refreshes

        // A 401 that lands afterwards finds the session gone and says nothing more.
        auto* login = fixture.page<LoginScreenState>();
        QCoro::waitFor(fixture.session().expireSession());
        QCOMPARE(fixture.page<LoginScreenState>(), login);
        QCOMPARE(login->notice(), AuthGateState::sessionExpiredNotice);
        QVERIFY(loader.settle());
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join('\n')));
    }

    // A 401 after the user signed out is no expiry of theirs.
    void lateExpiryAfterSignOutShowsNoNotice() {
        auto stub = confirmedStub();
        GateFixture fixture(testSettings(stub->origin()));
        signInToHome(fixture);
        QCoro::waitFor(fixture.session().signOut());
        QCoro::waitFor(fixture.session().expireSession());
        QCOMPARE(fixture.page<LoginScreenState>()->notice(), QString());
    }
};

QTEST_MAIN(TestAuthGate)
#include "tst_authgate.moc"
