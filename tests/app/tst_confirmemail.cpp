#include "backend/server.h"
#include "fakesession.h"
#include "gatefixture.h"
#include "localbackend.h"
#include "main/confirmemailscreenstate.h"
#include "qmltesthelper.h"

#include <QCoro/QCoroSignal>
#include <QtTest>

namespace {

const QString kEmail = QStringLiteral("confirm@example.com");
const QString kNotYet =
    QStringLiteral("Not confirmed yet. Open the link in the email we sent, then tap the button again.");
const QString kSentAgain = QStringLiteral("Confirmation email sent again. Check your inbox.");

/** @brief Session actions that wait until released, to look at the page while a request is in flight. */
class HeldCalls : public FakeSession {
    Q_OBJECT
public:
    QCoro::Task<bool> recheckConfirmation() override {
        co_await qCoro(this, &HeldCalls::released);
        co_return false;
    }
    QCoro::Task<> requestConfirmation() override { co_await qCoro(this, &HeldCalls::released); }

signals:
    void released();
};

} // namespace

class TestConfirmEmail : public QObject {
    Q_OBJECT

private:
    static void signUpUnconfirmed(GateFixture& fixture) {
        QCoro::waitFor(fixture.session().signUp(kEmail, QStringLiteral("correct horse 1"), QStringLiteral("CA"),
                                                QStringLiteral("NS")));
        QVERIFY(fixture.waitForRoute(Page::ConfirmEmail));
    }

private Q_SLOTS:
    void initTestCase() {
        if (!keychainAvailable())
            QSKIP("no Secret Service keychain in this session (scripts/test provides one)");
    }

    void confirmingThroughTheLinkLetsTheUserIn() {
        LocalBackend backend;
        GateFixture fixture(backend.settings());
        signUpUnconfirmed(fixture);
        auto* page = fixture.page<ConfirmEmailScreenState>();
        QCOMPARE(page->bodyText(), QStringLiteral("We sent a confirmation link to confirm@example.com. Open it to "
                                                  "activate your account, then come back here. Your 1,000 free "
                                                  "credits are waiting."));
        QCOMPARE(page->message(), QString());

        QCoro::waitFor(page->checkAgain());
        QCOMPARE(page->message(), kNotYet);
        QVERIFY(!page->busy());
        QCOMPARE(fixture.gate().route(), Page::ConfirmEmail);

        QVERIFY(waitUntil([&] { return outboxCount(backend.origin(), kEmail) == 1; }));
        QCoro::waitFor(page->sendAgain());
        QCOMPARE(page->message(), kSentAgain);
        QCOMPARE(outboxCount(backend.origin(), kEmail), 2);

        QVERIFY(confirmThroughOutbox(backend.origin(), kEmail));
        QCoro::waitFor(page->checkAgain());
        QCOMPARE(fixture.gate().route(), Page::Home);
        QCOMPARE(fixture.gate().confirmed(), std::optional(true));
    }

    void unreachableServerReadsAsNotConfirmed() {
        LocalBackend backend;
        GateFixture fixture(backend.settings());
        signUpUnconfirmed(fixture);
        auto* page = fixture.page<ConfirmEmailScreenState>();
        backend.server().stop();

        QCoro::waitFor(page->checkAgain());
        QCOMPARE(page->message(), kNotYet);
        QCOMPARE(fixture.gate().confirmed(), std::optional(false)); // a failed re-check changes nothing
        QCoro::waitFor(page->sendAgain());
        QCOMPARE(page->message(), kSentAgain);
        QVERIFY(!page->busy());
    }

    void signingOutReturnsToSignIn() {
        LocalBackend backend;
        GateFixture fixture(backend.settings());
        signUpUnconfirmed(fixture);
        fixture.page<ConfirmEmailScreenState>()->signOut();
        QVERIFY(fixture.waitForRoute(Page::Login));
    }

    // Only one request at a time; signing out is never held up by one.
    void requestsInFlightHoldTheOtherRequestButNotSignOut() {
        HeldCalls calls;
        ConfirmEmailScreenState page(calls, QString());
        QCOMPARE(page.bodyText(), QStringLiteral("We sent a confirmation link to . Open it to activate your account, "
                                                 "then come back here. Your 1,000 free credits are waiting."));
        page.recheck();
        QVERIFY(page.busy());
        page.resend();
        page.signOut();
        QCOMPARE(calls.signOutCalls, 1);
        emit calls.released();
        QVERIFY(waitUntil([&] { return !page.busy(); }));
        QCOMPARE(page.message(), kNotYet); // the resend never started

        page.resend();
        QVERIFY(page.busy());
        QCOMPARE(page.message(), QString());
        emit calls.released();
        QVERIFY(waitUntil([&] { return page.message() == kSentAgain; }));
    }

    void signOutButtonWorksWhileARequestWaits() {
        HeldCalls calls;
        ConfirmEmailScreenState page(calls, kEmail);
        QmlPageLoader loader;
        QVERIFY2(loader.load(QStringLiteral("main/ConfirmEmailScreen.qml"), {{"state", QVariant::fromValue(&page)}}),
                 qPrintable(loader.warningText()));
        page.resend();
        QVERIFY(loader.settle());
        QQuickItem* signOut = itemsNamed(loader.item(), QStringLiteral("signOutButton")).value(0);
        QVERIFY(signOut);
        QVERIFY(signOut->isEnabled());
        loader.click(signOut);
        QCOMPARE(calls.signOutCalls, 1);
        emit calls.released();
        QVERIFY(waitUntil([&] { return !page.busy(); }));
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warningText()));
    }

    void pagesLoadWithoutWarnings() {
        HeldCalls calls;
        ConfirmEmailScreenState page(calls, kEmail);
        QmlPageLoader loader;
        QVERIFY2(loader.load(QStringLiteral("main/ConfirmEmailScreen.qml"), {{"state", QVariant::fromValue(&page)}}),
                 qPrintable(loader.warnings().join('\n')));
        QVERIFY(loader.settle());
        page.recheck();
        QVERIFY(loader.settle());
        emit calls.released();
        QVERIFY(waitUntil([&] { return !page.busy(); }));
        QVERIFY(loader.settle());
        QVERIFY2(loader.load(QStringLiteral("main/WaitingPage.qml")), qPrintable(loader.warnings().join('\n')));
        QVERIFY(loader.settle());
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join('\n')));
    }
};

QTEST_MAIN(TestConfirmEmail)
#include "tst_confirmemail.moc"
