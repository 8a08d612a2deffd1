#include "pro/rundetailscreenstate.h"

#include "core/present/blocks.h"
#include "core/present/format.h"

namespace pro {

RunDetailScreenState::RunDetailScreenState(RunDetail run, QObject* parent) : PageState(parent), m_run(std::move(run)) {}

QStringList RunDetailScreenState::inputLines() const {
    QStringList lines;
    for (const auto& [key, value] : m_run.values) {
        const core::ServiceField* field = m_run.service ? m_run.service->field(key) : nullptr;
        const std::string label = field ? field->label : core::humanizeLabel(key);
        lines.append(QString::fromStdString(label + ": " + value));
    }
    return lines;
}

bool RunDetailScreenState::hasAnswer() const {
    return m_run.status == 200 && m_run.data.is_object();
}

QString RunDetailScreenState::answerKind() const {
    if (!hasAnswer())
        return QStringLiteral("notCharged");
    return m_run.service ? QStringLiteral("blocks") : QStringLiteral("json");
}

QString RunDetailScreenState::notChargedText() const {
    if (hasAnswer())
        return {};
    return QStringLiteral("This run did not produce an answer (status %1), so it was not charged.").arg(m_run.status);
}

QString RunDetailScreenState::answerJson() const {
    if (!hasAnswer() || m_run.service)
        return {};
    return QString::fromStdString(m_run.data.dump(2, ' ', false, core::Json::error_handler_t::replace));
}

AnswerLayout RunDetailScreenState::answer() const {
    if (!hasAnswer() || !m_run.service)
        return {};
    return answerLayout(core::buildAnswerBlocks(*m_run.service, m_run.data));
}

} // namespace pro
