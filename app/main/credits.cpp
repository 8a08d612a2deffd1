#include "main/credits.h"

void Credits::applyUsage(const core::Json& usage) {
    set(core::mergeUsage(m_summary, usage));
}

void Credits::set(core::CreditsSummary summary) {
    m_summary = std::move(summary);
    emit changed();
}
