#pragma once

#include "core/json.h"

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

void insert(const Connection& c, std::string_view userId, const RunEntry& run);
[[nodiscard]] std::vector<RunEntry> newestOf(const Connection& c, std::string_view userId, int limit);
[[nodiscard]] std::int64_t countOf(const Connection& c, std::string_view userId);

} // namespace runs

} // namespace backend
