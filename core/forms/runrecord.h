#pragma once

#include "core/json.h"
#include "core/textmap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {

/** @brief One locally remembered run; `ranAtMs` is milliseconds since 1970-01-01T00:00:00Z. */
struct RunRecord {
    std::string service;
    TextMap values;
    std::optional<std::string> headline;
    std::int64_t ranAtMs = 0;

    [[nodiscard]] Json toJson() const;
    /**
     * None when the value does not have the required shape; throws std::out_of_range when
     * "ranAt" lies beyond the 64-bit range of milliseconds.
     */
    [[nodiscard]] static std::optional<RunRecord> fromJson(const Json& value);
    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

/** Every member of a JSON object, its value in default text form (a string as it stands). */
[[nodiscard]] TextMap textMapFromJson(const Json& object);
[[nodiscard]] Json textMapToJson(const TextMap& map);

} // namespace core
