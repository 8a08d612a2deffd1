#include "payroll/employeedetailscreenstate.h"

#include "core/errors.h"
#include "core/payroll/figure.h"
#include "core/payroll/money.h"
#include "core/payroll/numbertext.h"
#include "core/payroll/prettykey.h"
#include "core/payroll/record.h"
#include "payroll/addemployeescreenstate.h"

#include <QDate>
#include <QPointer>

namespace {

using core::Json;

QString text(const Json& record, std::string_view key) {
    return QString::fromStdString(core::textOf(record, key));
}

QString moneyOf(const Json& value) {
    return QString::fromStdString(core::money(core::figure(value)));
}

QString realOf(const Json& value) {
    return QString::fromStdString(core::realText(core::figure(value)));
}

} // namespace

EmployeeDetailScreenState::EmployeeDetailScreenState(BookContext book, Json business, Json employee, bool canEdit,
                                                     QObject* parent)
    : BookPageState(std::move(book), parent), m_business(std::move(business)), m_employee(std::move(employee)),
      m_canEdit(canEdit) {
    load();
}

QString EmployeeDetailScreenState::title() const {
    return core::member(m_employee, "name").is_null() ? QStringLiteral("Employee") : text(m_employee, "name");
}

QString EmployeeDetailScreenState::payLine() const {
    if (core::member(m_employee, "pay_basis") == Json("hourly"))
        return QStringLiteral("Hourly %1 an hour").arg(moneyOf(core::member(m_employee, "hourly_rate")));
    const Json& salary = core::member(m_employee, "annual_salary");
    return salary.is_null() ? QStringLiteral("Paid per run amount")
                            : QStringLiteral("Salary %1 a year").arg(moneyOf(salary));
}

QStringList EmployeeDetailScreenState::recordLines() const {
    QStringList lines;
    const auto present = [this](std::string_view key) { return !core::member(m_employee, key).is_null(); };
    if (present("start_date"))
        lines.append(QStringLiteral("Started ") + text(m_employee, "start_date"));
    if (present("employee_number"))
        lines.append(QStringLiteral("Employee number ") + text(m_employee, "employee_number"));
    if (present("email"))
        lines.append(text(m_employee, "email"));
    if (present("termination_date"))
        lines.append(
            QStringLiteral("Finished ") + text(m_employee, "termination_date") +
            (present("separation_reason") ? QStringLiteral(" · ") + text(m_employee, "separation_reason") : QString()));
    return lines;
}

QString EmployeeDetailScreenState::vacationLine() const {
    const Json& mode = core::member(m_employee, "vacation_mode");
    const Json& rate = core::member(m_employee, "vacation_rate");
    if (mode == Json("percent"))
        return QStringLiteral("Vacation bank: %1 at %2 percent of gross")
            .arg(moneyOf(core::member(m_employee, "vacation_balance_money")), realOf(rate));
    if (mode == Json("hours"))
        return QStringLiteral("Leave balance: %1 hours (%2 hours accrue per period)")
            .arg(realOf(core::member(m_employee, "leave_balance_hours")), realOf(rate));
    return {};
}

QString EmployeeDetailScreenState::yearHeading() const {
    return QStringLiteral("Year totals (%1)").arg(m_history ? text(*m_history, "year") : QString());
}

QString EmployeeDetailScreenState::placeholder() const {
    return m_loadError.value_or(QStringLiteral("Loading…"));
}

QString EmployeeDetailScreenState::totalsPlaceholder() const {
    const bool shown = m_history && core::member(*m_history, "totals").is_object();
    return shown ? QString() : placeholder();
}

QString EmployeeDetailScreenState::payHistoryPlaceholder() const {
    if (!m_history)
        return placeholder();
    return m_payHistory.count() == 0 ? QStringLiteral("No runs yet.") : QString();
}

QCoro::Task<> EmployeeDetailScreenState::load() {
    QPointer self(this);
    try {
        Json history = co_await api().employeeHistory(core::textOf(m_employee, "id"));
        if (!self)
            co_return;
        showHistory(std::move(history));
    } catch (const core::ApiError& refused) {
        if (!self)
            co_return;
        if (refused.statusCode() == 401) {
            expireSession();
            co_return;
        }
        m_loadError = QString::fromUtf8(refused.what());
        emit historyChanged();
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        m_loadError = QString::fromUtf8(failure.what());
        emit historyChanged();
    }
}

void EmployeeDetailScreenState::showHistory(Json history) {
    std::vector<core::StubRow> totals;
    const Json& yearTotals = core::member(history, "totals");
    if (yearTotals.is_object()) {
        for (const auto& [key, value] : yearTotals.items()) {
            if (value.is_number() && value.get<double>() != 0)
                totals.push_back({core::StubRow::Kind::amount, core::prettyKey(key), core::money(value.get<double>())});
        }
    }
    m_totals.setRows(totals);

    std::vector<core::StubRow> rates;
    const Json& rateList = core::member(history, "rates");
    if (rateList.is_array()) {
        for (const Json& rate : rateList) {
            const bool hourly = core::member(rate, "pay_basis") == Json("hourly");
            const QString value = hourly ? moneyOf(core::member(rate, "hourly_rate")) + QStringLiteral(" an hour")
                                         : moneyOf(core::member(rate, "annual_salary")) + QStringLiteral(" a year");
            rates.push_back(
                {core::StubRow::Kind::text, "From " + core::textOf(rate, "effective_from"), value.toStdString()});
        }
    }
    m_rates.setRows(rates);

    std::vector<BookRowModel::Row> entries;
    const Json& entryList = core::member(history, "entries");
    if (entryList.is_array()) {
        for (const Json& entry : entryList) {
            QString title = text(entry, "pay_date");
            if (core::member(entry, "kind") == Json("adjustment"))
                title += QStringLiteral(" · adjustment");
            if (!core::member(entry, "label").is_null())
                title += QStringLiteral(" · ") + text(entry, "label");
            const Json& figures = core::member(entry, "figures");
            entries.emplace_back(
                QStringLiteral("payments"), title,
                QStringLiteral("Gross %1 · Net %2")
                    .arg(moneyOf(core::member(figures, "gross")), moneyOf(core::member(figures, "net"))));
        }
    }
    m_payHistory.setRows(std::move(entries));
    m_history = std::move(history);
    emit historyChanged();
}

void EmployeeDetailScreenState::edit() {
    editEmployee();
}

QCoro::Task<> EmployeeDetailScreenState::editEmployee() {
    if (!m_canEdit)
        co_return;
    QPointer self(this);
    const QVariant saved = co_await open(
        Page::AddEmployee, new AddEmployeeScreenState(book(), m_business, m_employee, QDate::currentDate()));
    if (self && saved.toBool())
        closePage(true);
}
