#pragma once

#include "core/registry/catalogue.h"
#include "core/textmap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/** The service's field keys joined with ", ". */
[[nodiscard]] std::string batchHeaderLine(const ServiceDef& service);
/** The sample value of a field for batch examples. */
[[nodiscard]] std::string sampleFor(const ServiceField& field);
/** The header line, a line feed and one sample line. */
[[nodiscard]] std::string batchExample(const ServiceDef& service);

/** @brief The outcome of reading a pasted batch: an error text, or the rows. */
struct BatchParse {
    std::optional<std::string> error;
    std::vector<TextMap> rows;
};
[[nodiscard]] BatchParse parseBatch(const ServiceDef& service, std::string_view csvText);

inline constexpr std::size_t kMaxBatchRows = 100;

} // namespace core
