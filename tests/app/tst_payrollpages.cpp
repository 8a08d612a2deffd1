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

    template <typename State>
    void loadWhenSettled(
        const QString& page, State* state, const QString& picture,
        const std::function<bool()>& ready = [] { return true; }) {
        QVERIFY(waitUntil(ready));
        QVERIFY(loadPageCleanly(page, state, picture));
        delete state;
    }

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
