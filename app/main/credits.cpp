#include "main/credits.h"

#include "api/corvantaapi.h"

#include <QPointer>

Credits::Credits(CorvantaApi& api, QObject* parent) : QObject(parent), m_api(api) {}

QCoro::Task<std::optional<core::CreditsSummary>> Credits::reload() {
    QPointer self(this);
    std::optional<core::CreditsSummary> summary;
    try {
        summary = co_await m_api.fetchCredits();
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    if (self)
        set(*summary);
    co_return summary;
}

void Credits::applyUsage(const core::Json& usage) {
    set(core::mergeUsage(m_summary, usage));
}

void Credits::set(core::CreditsSummary summary) {
    m_summary = std::move(summary);
    emit changed();
}
