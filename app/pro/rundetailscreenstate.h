#pragma once

#include "core/json.h"
#include "core/registry/catalogue.h"
#include "core/textmap.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace pro {

/**
 * @brief One run shown in full: when it ran and what it cost, its inputs and its answer. Serves
 * the run history and the rows of a batch. It holds no state beyond what it was given.
 */
class RunDetailScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(QString title READ title CONSTANT)
    /** When it ran and what it cost, under the title. */
    Q_PROPERTY(QString line READ line CONSTANT)
    /** One "<label>: <value>" per input, in input order; empty when none were recorded. */
    Q_PROPERTY(QStringList inputLines READ inputLines CONSTANT)
    /** "notCharged", "json" (a service this build does not know) or "blocks". */
    Q_PROPERTY(QString answerKind READ answerKind CONSTANT)
    Q_PROPERTY(QString notChargedText READ notChargedText CONSTANT)
    /** The answer as JSON indented by two spaces, for a service this build does not know. */
    Q_PROPERTY(QString answerJson READ answerJson CONSTANT)
    /** The answer blocks as AnswerView reads them. */
    Q_PROPERTY(QVariantList answerBlocks READ answerBlocks CONSTANT)

public:
    /** `service` may be null (a route this build does not know); it is copied. */
    RunDetailScreenState(const core::ServiceDef* service, QString title, core::TextMap values, core::Json data,
                         int status, QString line, QObject* parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString line() const { return m_line; }
    [[nodiscard]] QStringList inputLines() const;
    [[nodiscard]] QString answerKind() const;
    [[nodiscard]] QString notChargedText() const;
    [[nodiscard]] QString answerJson() const;
    [[nodiscard]] QVariantList answerBlocks() const;

    [[nodiscard]] const std::optional<core::ServiceDef>& service() const { return m_service; }
    [[nodiscard]] const core::TextMap& values() const { return m_values; }
    [[nodiscard]] const core::Json& data() const { return m_data; }
    [[nodiscard]] int status() const { return m_status; }
    /** The run produced an answer to show: status 200 and an answer object. */
    [[nodiscard]] bool hasAnswer() const;

private:
    std::optional<core::ServiceDef> m_service;
    QString m_title;
    core::TextMap m_values;
    core::Json m_data;
    int m_status = 0;
    QString m_line;
};

} // namespace pro
