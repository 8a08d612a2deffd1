#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace backend {

[[nodiscard]] std::int64_t toMillis(std::chrono::system_clock::time_point time);
/** ISO 8601 in UTC with milliseconds and "Z": 2026-01-05T19:05:00.000Z. */
[[nodiscard]] std::string isoUtc(std::int64_t millis);

} // namespace backend
