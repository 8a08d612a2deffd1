#pragma once

#include "core/json.h"
#include "core/present/blocks.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

// The walk behind buildAnswerBlocks; internal to the present module and its tests.
namespace core {

/** @brief Rows already produced, as label "|" value, so that a repeated row can be dropped. */
class SeenRows {
public:
    /** Records the row; false when it was seen before. */
    bool insert(std::string_view label, std::string_view value);

private:
    std::unordered_set<std::string> m_rows;
};

/** @brief What the headline already shows: top-level keys and dotted paths. */
struct ConsumedSets {
    const std::set<std::string>& keys;
    const std::set<std::string>& paths;
};

/** True for null, the empty text, an empty list and an empty map. */
[[nodiscard]] bool isSkippable(const Json& value);
[[nodiscard]] bool isHolidayItem(const Json& record);
/** The record's naming key, or none. */
[[nodiscard]] std::optional<std::string_view> nameKeyOf(const Json& record);
/** The display text of the record's naming key, or none. */
[[nodiscard]] std::optional<std::string> nameValueOf(const Json& record);
/** At most 4 shown scalars, no nested value and no text longer than 48 characters. */
[[nodiscard]] bool isCompactRecord(const Json& record);
/** "usage", "source", "sources", "country", "jurisdiction", "jurisdiction_name". */
[[nodiscard]] bool isMetadataKey(std::string_view key);

/**
 * Appends the blocks of one object: a rows block for its scalars (when any), then its nested
 * blocks. The top level is the object without a parent label. `path` is the object's dotted
 * path ("" at the top level); it is used as a scratch buffer and comes back unchanged.
 */
void renderMap(const Json& object, std::string& path, const std::string* parentLabel, const ConsumedSets& consumed,
               SeenRows& seen, AnswerBlocks& out);

/** Appends the blocks of one list value shown under `label`. */
void renderList(std::string_view key, const Json& list, const std::string& label, SeenRows& seen, AnswerBlocks& out);

} // namespace core
