#pragma once

#include "core/datetime.h"
#include "core/forms/replies.h"
#include "core/json.h"
#include "core/present/blocks.h"
#include "core/registry/catalogue.h"
#include "core/textmap.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The service page's wording of credits and of an answer as plain text.

/** The run bar's first line: "1 credit", "Unlimited credits" or "1 credit · <balance> left". */
[[nodiscard]] QString runBarCreditsText(const std::optional<core::CreditsSummary>& credits);

/**
 * The right end of the answer header: "" without a usage record, "Unlimited credits", or
 * "1 credit used · <balance, else remaining, else —> remaining".
 */
[[nodiscard]] QString answerCreditsText(const std::optional<core::Json>& usage);

/** A moment as the wall clock of this machine shows it. */
[[nodiscard]] core::LocalDateTime localDateTime(const QDateTime& at);

/**
 * The answer for copying and sharing: a title line, the provenance line, the filled inputs, the
 * answer's plain text and, with a usage record, the credits line. Every line ends with "\n".
 */
[[nodiscard]] QString answerText(const core::ServiceDef& service, const QString& provenance,
                                 const core::TextMap& inputs, const core::AnswerBlocks& blocks,
                                 const std::optional<core::Json>& usage);
