#include "bookfixture.h"
#include "profixture.h"

#include "payroll/addbusinessscreenstate.h"
#include "payroll/auditscreenstate.h"
#include "payroll/businessscreenstate.h"
#include "payroll/editbusinessscreenstate.h"
#include "payroll/importemployeesscreenstate.h"
#include "payroll/payrollbookscreenstate.h"
#include "payroll/sharingscreenstate.h"

#include <QtTest>

// Every page of the payroll book loads offscreen at 1280 × 720 and 800 × 600 without one QML
// warning, with a full book behind it: employees, a paid and an open remittance, runs, shares and
// the activity log. CORVANTA_SCREENSHOTS names a folder to keep a picture of each.
class TestPayrollPages : public QObject {
    Q_OBJECT

private:
    BookFixture m_book;
    core::Json m_business;
    core::Json m_shared;

private Q_SLOTS:
    void initTestCase() {
        m_business = m_book.addBusiness("Maple Bakery and Café of the Long Name Street");
        m_book.addEmployees(m_business, "name,pay_basis,annual_salary,email\r\n"
                                        "Jane Doe,salary,52000,jane@example.com\r\n"
                                        "Sam Roe,salary,61000.50,\r\n");
        m_book.runPayroll(m_business, "2026-03-13");
        const std::string id = m_business.at("id").get<std::string>();
        const core::Json ledger = awaitSync(m_book.api.ledger(id));
        awaitSync(m_book.api.ledgerPaid(ledger.at("entries").at(0).at("id").get<std::string>()));
        awaitSync(m_book.api.shareBusiness(id, "accountant@example.com", "accountant"));
        m_business = m_book.listed(id);
    }

    void payrollBook() {
        auto* state = new PayrollBookScreenState(m_book.book());
        loadWhenSettled("payroll/PayrollBookScreen.qml", state, "payroll-book",
                        [state] { return state->loadState() == PayrollBookScreenState::LoadState::Loaded; });
    }

    void addBusiness() {
        loadWhenSettled("payroll/AddBusinessScreen.qml", new AddBusinessScreenState(m_book.book()), "add-business");
    }

    void business() {
        auto* state = new BusinessScreenState(m_book.book(), m_business);
        loadWhenSettled("payroll/BusinessScreen.qml", state, "business", [state] { return !state->loading(); });
    }

    void editBusiness() {
        loadWhenSettled("payroll/EditBusinessScreen.qml", new EditBusinessScreenState(m_book.book(), m_business),
                        "edit-business");
    }

    void sharing() {
        auto* state = new SharingScreenState(m_book.book(), m_business);
        loadWhenSettled("payroll/SharingScreen.qml", state, "sharing",
                        [state] { return state->shares()->count() > 0; });
    }

    void audit() {
        auto* state = new AuditScreenState(m_book.book(), m_business);
        loadWhenSettled("payroll/AuditScreen.qml", state, "audit", [state] { return state->entries()->count() > 0; });
    }

    void importEmployees() {
        auto* state = new ImportEmployeesScreenState(m_book.book(), m_business);
        state->setCsvText(QStringLiteral("name,pay_basis,hourly_rate\nAmy Lee,hourly,24.50\nBo,hourly,\n"));
        awaitSync(state->importText());
        QVERIFY(!state->result().isEmpty());
        loadWhenSettled("payroll/ImportEmployeesScreen.qml", state, "import-employees");
    }

    // Escape, Alt+Left or "Keep" answers no and sends nothing; "Delete" answers yes.
    void theQuestionDialogAnswers() {
        const core::Json business = m_book.addBusiness("Dialog Test");
        m_book.addEmployees(business, "name,annual_salary\r\nAda,1\r\nBo,2\r\n");
        QmlPageLoader loader(QSize(800, 600));
        auto* state = new BusinessScreenState(m_book.book(), business, &loader.window());
        QVERIFY(waitUntil([state] { return !state->loading(); }));
        QQuickItem* page = loader.load("payroll/BusinessScreen.qml", {{"state", QVariant::fromValue(state)}});
        QVERIFY2(page && loader.settle(), qPrintable(loader.warningText()));
        QObject* dialog = page->findChild<QObject*>("questionDialog");
        QVERIFY(dialog);

        state->deleteEmployee(0);
        QVERIFY(waitUntil([dialog] { return dialog->property("opened").toBool(); }));
        QTest::keyClick(&loader.window(), Qt::Key_Escape);
        QVERIFY(waitUntil([state] { return !state->questionOpen(); }));
        QVERIFY(waitUntil([dialog] { return !dialog->property("visible").toBool(); }));

        state->deleteEmployee(0);
        QVERIFY(waitUntil([dialog] { return dialog->property("opened").toBool(); }));
        QTest::keyClick(&loader.window(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(waitUntil([state] { return !state->questionOpen(); }));
        QVERIFY(waitUntil([dialog] { return !dialog->property("visible").toBool(); }));

        state->deleteEmployee(0);
        QVERIFY(waitUntil([dialog] { return dialog->property("opened").toBool(); }));
        loader.click(itemsNamed(loader.window().contentItem(), "keepButton").value(0));
        QVERIFY(waitUntil([state] { return !state->questionOpen(); }));
        QTest::qWait(100);
        QCOMPARE(state->employees()->count(), 2);

        state->deleteEmployee(0);
        QVERIFY(waitUntil([dialog] { return dialog->property("opened").toBool(); }));
        loader.click(itemsNamed(loader.window().contentItem(), "yesButton").value(0));
        QVERIFY(waitUntil([state] { return state->employees()->count() == 1; }));
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warningText()));
    }

    // Enter in a field of the form saves it.
    void enterSavesTheNewBusiness() {
        QmlPageLoader loader(QSize(800, 600));
        auto* state = new AddBusinessScreenState(m_book.book(), &loader.window());
        QSignalSpy closing(state, &BookPageState::closing);
        QQuickItem* page = loader.load("payroll/AddBusinessScreen.qml", {{"state", QVariant::fromValue(state)}});
        QVERIFY2(page && loader.settle(), qPrintable(loader.warningText()));
        loader.typeText(QStringLiteral("Enter Co"));
        QCOMPARE(state->name(), QStringLiteral("Enter Co"));
        QTest::keyClick(&loader.window(), Qt::Key_Return);
        QVERIFY(closing.wait());
        QVERIFY(!m_book.listed(awaitSync(m_book.api.businesses()).back().at("id")).is_null());
        QCOMPARE(awaitSync(m_book.api.businesses()).back().at("name"), core::Json("Enter Co"));
    }

    // A viewer's business page: no owner controls, the shared line, the question dialog asked.
    void sharedBusinessWithQuestion() {
        auto* state = new BusinessScreenState(m_book.book(), m_business);
        QVERIFY(waitUntil([state] { return !state->loading(); }));
        state->deleteBusiness();
        QVERIFY(state->questionOpen());
        QVERIFY(loadPageCleanly("payroll/BusinessScreen.qml", state, "business-delete-question"));
        state->answerQuestion(false);
        delete state;
    }
};

QTEST_MAIN(TestPayrollPages)
#include "tst_payrollpages.moc"
