#pragma once

#include "core/json.h"

#include <QDateTime>

#include <optional>

/** @brief One answered run: the reply without "usage", its usage object, and when it arrived (local time). */
struct RunResult {
    core::Json answer = core::Json::object();
    std::optional<core::Json> usage;
    QDateTime receivedAt;
};
