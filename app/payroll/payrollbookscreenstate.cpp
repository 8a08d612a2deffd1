#include "payroll/payrollbookscreenstate.h"

#include "core/payroll/bookrows.h"
#include "core/payroll/record.h"
#include "payroll/addbusinessscreenstate.h"
#include "payroll/businessscreenstate.h"

#include <QPointer>

#include <optional>

PayrollBookScreenState::PayrollBookScreenState(BookContext book, QObject* parent)
    : BookPageState(std::move(book), parent), m_rows(new BookRowModel(this)) {
    reload();
}

void PayrollBookScreenState::setLoadState(LoadState state, QString errorText) {
    if (state == m_loadState && errorText == m_errorText)
        return;
    m_loadState = state;
    m_errorText = std::move(errorText);
    emit loadStateChanged();
}

QCoro::Task<> PayrollBookScreenState::reload() {
    QPointer self(this);
    const int generation = ++m_generation;
    setLoadState(LoadState::Loading);
    std::vector<core::Json> businesses;
    std::optional<QString> failure;
    try {
        businesses = co_await api().businesses();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self || generation != m_generation)
        co_return;
    if (failure) {
        setLoadState(LoadState::Failed, QStringLiteral("Could not load: ") + *failure);
        co_return;
    }
    std::vector<BookRowModel::Row> rows;
    for (const core::Json& business : businesses)
        rows.push_back(BookRowModel::Row(QStringLiteral("store"),
                                         QString::fromStdString(core::textOf(business, "name")),
                                         QString::fromStdString(core::businessSubtitle(business)))
                           .opening());
    m_businesses = std::move(businesses);
    m_rows->setRows(std::move(rows));
    setLoadState(m_businesses.empty() ? LoadState::Empty : LoadState::Loaded);
}

void PayrollBookScreenState::openBusiness(int index) {
    if (index >= 0 && std::size_t(index) < m_businesses.size())
        showBusiness(m_businesses[std::size_t(index)]);
}

QCoro::Task<> PayrollBookScreenState::showBusiness(core::Json business) {
    QPointer self(this);
    co_await open(Page::Business, new BusinessScreenState(book(), std::move(business)));
    if (self)
        reload();
}

void PayrollBookScreenState::addBusiness() {
    showAddBusiness();
}

QCoro::Task<> PayrollBookScreenState::showAddBusiness() {
    QPointer self(this);
    const QVariant added = co_await open(Page::AddBusiness, new AddBusinessScreenState(book()));
    if (self && added.toBool())
        reload();
}
