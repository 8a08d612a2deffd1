#include "pro/rundetailscreenstate.h"

#include "core/present/blocks.h"
#include "core/present/format.h"
#include "views/answerblocks.h"

namespace pro {

RunDetailScreenState::RunDetailScreenState(const core::ServiceDef* service, QString title, core::TextMap values,
                                           core::Json data, int status, QString line, QObject* parent)
    : QObject(parent), m_service(service ? std::optional(*service) : std::nullopt), m_title(std::move(title)),
      m_values(std::move(values)), m_data(std::move(data)), m_status(status), m_line(std::move(line)) {}

QStringList RunDetailScreenState::inputLines() const {
    QStringList lines;
    for (const auto& [key, value] : m_values) {
        const core::ServiceField* field = m_service ? m_service->field(key) : nullptr;
        const std::string label = field ? field->label : core::humanizeLabel(key);
        lines.append(QString::fromStdString(label + ": " + value));
    }
    return lines;
}

bool RunDetailScreenState::hasAnswer() const {
    return m_status == 200 && m_data.is_object();
}

QString RunDetailScreenState::answerKind() const {
    if (!hasAnswer())
        return QStringLiteral("notCharged");
    return m_service ? QStringLiteral("blocks") : QStringLiteral("json");
}

QString RunDetailScreenState::notChargedText() const {
    if (hasAnswer())
        return {};
    return QStringLiteral("This run did not produce an answer (status %1), so it was not charged.").arg(m_status);
}

QString RunDetailScreenState::answerJson() const {
    if (!hasAnswer() || m_service)
        return {};
    return QString::fromStdString(m_data.dump(2, ' ', false, core::Json::error_handler_t::replace));
}

QVariantList RunDetailScreenState::answerBlocks() const {
    if (!hasAnswer() || !m_service)
        return {};
    return answerBlocksToVariant(core::buildAnswerBlocks(*m_service, m_data));
}

} // namespace pro
