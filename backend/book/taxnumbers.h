#pragma once

#include "core/json.h"

#include <string>

namespace backend::book {

/**
 * The business's "tax_numbers" with the sent object laid over them. Every value must be text; "" removes
 * the key. The numbers of the business's own country are checked and stored compacted; those of another
 * country are kept as sent, unchecked. A key that no country uses is refused.
 */
[[nodiscard]] core::Json overlaidTaxNumbers(const core::Json& stored, const core::Json& sent,
                                            const std::string& country);

} // namespace backend::book
