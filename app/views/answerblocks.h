#pragma once

#include "core/present/blocks.h"

#include <QVariantList>

/**
 * The answer blocks as AnswerView reads them: one map per block whose "kind" ("headline", "rows",
 * "note", "items") tells its members. An optional member that is absent is left out of the map.
 */
[[nodiscard]] QVariantList answerBlocksToVariant(const core::AnswerBlocks& blocks);
