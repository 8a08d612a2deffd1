#include "backend/server.h"
#include "bookfixture.h"
#include "core/payroll/money.h"
#include "payroll/payrundetailscreenstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using core::Json;

class TestPayRunDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<BookFixture> m_book;
    QTemporaryDir m_dir;

    /** A business of the country with one salaried employee, and the id of its one run. */
    std::string runIn(const Json& business, const std::string& payDate, const Json& extra = Json::object()) {
        Json employee = {{"name", "Jane Doe"},     {"pay_basis", "salary"},   {"annual_salary", 52000},
                         {"bank", Json::object()}, {"vacation_mode", "none"}, {"business_id", business.at("id")}};
        employee.update(extra);
        const Json created = awaitSync(m_book->api.createEmployee(employee));
        const Json reply = awaitSync(m_book->api.createRun(
            Json{{"business_id", business.at("id")},
                 {"pay_date", payDate},
                 {"lines", Json::array({Json{{"employee_id", created.at("id")}, {"gross_per_period", 2000}}})}}));
        return reply.at("run").at("id").get<std::string>();
    }

    Json business(const std::string& country, Json fields) {
        fields.update(Json{{"name", "Book " + country}, {"country", country}});
        awaitSync(m_book->api.createBusiness(fields));
        for (const Json& listed : awaitSync(m_book->api.businesses()))
            if (listed.at("name") == fields.at("name"))
                return listed;
        return {};
    }

    std::unique_ptr<payroll::RunDetailScreenState> opened(const std::string& runId, const QString& country) {
        auto state = std::make_unique<payroll::RunDetailScreenState>(m_book->book(), QString::fromStdString(runId),
                                                                     QStringLiteral("Maple Bakery"), country);
        if (!waitUntil([&] { return state->loaded(); }))
            return nullptr;
        return state;
    }

    QUrl file(const QString& name) { return QUrl::fromLocalFile(m_dir.filePath(name)); }

private slots:
    void init() {
        m_book = std::make_unique<BookFixture>();
        QVERIFY(m_book->local.server().setCredits("owner@example.com", 20));
    }
    void cleanup() { m_book.reset(); }

    void loadedRunWithItsFilesAndStubs() {
        const std::string runId = runIn(m_book->addBusiness(), "2026-03-13");
        auto state = std::make_unique<payroll::RunDetailScreenState>(
            m_book->book(), QString::fromStdString(runId), QStringLiteral("Maple Bakery"), QStringLiteral("ca"));
        QCOMPARE(state->title(), QStringLiteral("Pay run"));
        QVERIFY(!state->loaded());
        QVERIFY(waitUntil([&] { return state->loaded(); }));
        QCOMPARE(state->title(), QStringLiteral("Pay date 2026-03-13"));
        QVERIFY(state->statusLine().startsWith(QStringLiteral("Status final · rules ca-")));
        QCOMPARE(state->adjustmentLine(), QString());
        QCOMPARE(state->superLine(), QString());
        QVERIFY(state->canVoid());
        QVERIFY(!state->nachaFile());
        QVERIFY(!state->abaFile());
        QCOMPARE(state->sheet()->stubs()->rows().front().row.label, std::string("Jane Doe"));

        QCOMPARE(state->paymentFileName(QStringLiteral("csv")), QStringLiteral("payment-file-2026-03-13.csv"));
        QCOMPARE(state->paymentFileName(QStringLiteral("nacha")), QStringLiteral("payment-file-2026-03-13.ach"));
        QCOMPARE(state->paymentFileName(QStringLiteral("aba")), QStringLiteral("payment-file-2026-03-13.aba"));
        state->savePaymentFile(QStringLiteral("csv"), file(QStringLiteral("pay.csv")));
        QVERIFY(waitUntil([&] { return state->sheet()->savedName() == QStringLiteral("pay.csv"); }));
        QFile csv(m_dir.filePath(QStringLiteral("pay.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        QVERIFY2(text.startsWith("employee_name,") && text.contains("Jane Doe"), text.constData());

        state->sheet()->savePdf(file(QStringLiteral("run.pdf")));
        QCOMPARE(state->sheet()->savedName(), QStringLiteral("run.pdf"));
        QFile pdf(m_dir.filePath(QStringLiteral("run.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }

    void failuresAreMessages() {
        const std::string runId = runIn(m_book->addBusiness(), "2026-03-13");
        auto state = opened(runId, QStringLiteral("ca"));
        QVERIFY(state);
        Messages messages(state.get());
        // Canada has no NACHA file: the server says why.
        state->savePaymentFile(QStringLiteral("nacha"), file(QStringLiteral("x.ach")));
        QVERIFY(messages.waitForOne());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.ach"))));
        state->sheet()->savePdf(QUrl(QStringLiteral("https://example.com/run.pdf")));
        QCOMPARE(messages.texts().size(), 2);
        QCOMPARE(messages.texts().at(1), QStringLiteral("The PDF could not be made: Choose a file on this computer."));
        // The employee has no e-mail address; the server refuses and the page says so.
        state->emailStub(0);
        QVERIFY(waitUntil([&] { return messages.texts().size() == 3; }));
        QVERIFY(messages.texts().at(2) != QStringLiteral("Pay stub emailed to the employee."));
    }

    void emailsAStub() {
        const std::string runId = runIn(m_book->addBusiness(), "2026-03-13", Json{{"email", "jane@example.com"}});
        auto state = opened(runId, QStringLiteral("ca"));
        QVERIFY(state);
        Messages messages(state.get());
        state->emailStub(0);
        QVERIFY(messages.waitForOne());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Pay stub emailed to the employee.")});
    }

    void keepSendsNothingAndVoidVoids() {
        const Json maple = m_book->addBusiness();
        const std::string runId = runIn(maple, "2026-03-13");
        auto state = opened(runId, QStringLiteral("ca"));
        QVERIFY(state);
        state->voidRun();
        QVERIFY(state->questionOpen());
        QCOMPARE(state->questionTitle(), QStringLiteral("Void this run?"));
        QCOMPARE(state->questionYes(), QStringLiteral("Void run"));
        QCOMPARE(state->questionNo(), QStringLiteral("Keep it"));
        state->answerQuestion(false);
        QTest::qWait(50);
        QVERIFY(!state->voiding());
        QCOMPARE(awaitSync(m_book->api.runDetail(runId)).at("run").at("status"), Json("final"));

        QSignalSpy voiding(state.get(), &payroll::RunDetailScreenState::voidingChanged);
        state->voidRun();
        state->answerQuestion(true);
        QVERIFY(waitUntil([&] { return voiding.count() == 2; }));
        QVERIFY(!state->voiding());
        QVERIFY(state->statusLine().startsWith(QStringLiteral("Status voided")));
        QVERIFY(!state->canVoid());

        // The reversal run is an adjustment run of its own.
        std::string reversal;
        for (const Json& run : awaitSync(m_book->api.runs(maple.at("id").get<std::string>())))
            if (run.at("id").get<std::string>() != runId)
                reversal = run.at("id").get<std::string>();
        QVERIFY(!reversal.empty());
        auto adjustment = opened(reversal, QStringLiteral("ca"));
        QVERIFY(adjustment);
        QVERIFY2(adjustment->adjustmentLine().startsWith(QStringLiteral("Adjustment run")),
                 qPrintable(adjustment->adjustmentLine()));
        QVERIFY(!adjustment->canVoid());
    }

    void expiredSessionWhileLoadingGoesToTheGate() {
        const std::string runId = runIn(m_book->addBusiness(), "2026-03-13");
        m_book->signUp(QStringLiteral("other@example.com"));
        awaitSync(m_book->client.auth().signOut());
        payroll::RunDetailScreenState state(m_book->book(), QString::fromStdString(runId), {}, {});
        QTest::qWait(200);
        QCOMPARE(m_book->session.expiredCalls, 0); // not before the page is on screen
        state.pageDrawn();
        QVERIFY(waitUntil([&] { return m_book->session.expiredCalls == 1; }));
        QVERIFY(!state.loaded());
        QCOMPARE(state.title(), QStringLiteral("Pay run"));
    }

    void countryChoosesThePaymentFilesAndTheSuperLine() {
        const std::string au =
            runIn(business("au", Json{{"region", "NSW"}, {"frequency", "fortnightly"}}), "2026-07-10");
        auto state = opened(au, QStringLiteral("au"));
        QVERIFY(state);
        QVERIFY(state->abaFile());
        QVERIFY(!state->nachaFile());
        QVERIFY2(state->superLine().startsWith(QStringLiteral("Superannuation is due to the funds by 2026-07-17")),
                 qPrintable(state->superLine()));
        auto us = opened(runIn(business("us", Json{{"region", "NY"}, {"frequency", "biweekly"}}), "2026-03-13"),
                         QStringLiteral("us"));
        QVERIFY(us);
        QVERIFY(us->nachaFile());
        QVERIFY(!us->abaFile());
        QCOMPARE(us->superLine(), QString());
        auto unknown = opened(au, QString());
        QVERIFY(unknown);
        QVERIFY(!unknown->nachaFile() && !unknown->abaFile());
    }
};

QTEST_MAIN(TestPayRunDetail)
#include "tst_payrundetail.moc"
