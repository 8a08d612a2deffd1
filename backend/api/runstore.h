#pragma once

#include "core/json.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class Connection;

/** @brief One history entry: a single run or one batch row, answered or not. */
struct RunEntry {
    std::string route;
    core::Json params = core::Json::object();
    core::Json result; // null when the run was not answered
    int status = 0;
    bool charged = false;
    std::optional<std::string> batchId;
    std::int64_t createdAt = 0;

    /** The entry as "/app-history" lists it. */
    [[nodiscard]] core::Json toJson() const;
};

namespace runs {

/** Inputs larger than this (as JSON text) are stored as a note saying so. */
inline constexpr std::size_t kMaxStoredParamsBytes = 16 * 1024;

void insert(const Connection& c, std::string_view userId, const RunEntry& run);
/** The newest entries, at most `limit` of them and no more than `byteBudget` bytes of stored inputs and results. */
[[nodiscard]] std::vector<RunEntry> newestOf(const Connection& c, std::string_view userId, int limit,
                                             std::size_t byteBudget);
[[nodiscard]] std::int64_t countOf(const Connection& c, std::string_view userId);

} // namespace runs

} // namespace backend
