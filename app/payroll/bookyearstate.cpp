#include "payroll/bookyearstate.h"

#include "core/errors.h"
#include "core/payroll/bookyears.h"

#include <QPointer>

BookYearState::BookYearState(BookContext book, const QString& country, QDate today, QObject* parent)
    : BookPageState(std::move(book), parent),
      m_year(core::taxYearOf(country.toStdString(), today.year(), today.month())) {
    const std::string countryCode = country.toStdString();
    for (const int year : core::bookYears(m_year))
        m_yearOptions.append({QString::fromStdString(core::taxYearName(countryCode, year)), QString::number(year)});
}

void BookYearState::chooseYear(const QString& value) {
    bool ok = false;
    const int year = value.toInt(&ok);
    if (!ok)
        return;
    if (year != m_year) {
        m_year = year;
        emit yearChanged();
    }
    m_data.reset();
    present(std::nullopt);
    emit shownChanged();
    load();
}

QCoro::Task<> BookYearState::load() {
    QPointer self(this);
    const int generation = ++m_generation;
    std::optional<core::Json> reply;
    QString failure;
    bool expired = false;
    try {
        reply = co_await fetch(m_year);
    } catch (const core::ApiError& error) {
        failure = QString::fromStdString(error.message());
        expired = error.statusCode() == 401;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // A later choice of year has taken over the page.
    if (!self || generation != m_generation)
        co_return;
    if (reply) {
        try {
            present(reply);
            m_data = std::move(reply);
            m_error.clear();
        } catch (const std::invalid_argument& error) {
            // An amount that is no number: the reply cannot be shown, like a failed load.
            failure = QString::fromUtf8(error.what());
        }
    }
    if (!m_data)
        m_error = failure.isEmpty() ? QStringLiteral("Request failed") : failure;
    emit shownChanged();
    if (expired)
        expireSession();
}
