#pragma once

#include <string>
#include <string_view>

namespace backend {

/**
 * An e-mail address as accounts are keyed by it: trimmed and lower-cased in every script (É → é,
 * Σ → σ), as the hosted auth service folds them. Bytes that are not UTF-8 are kept as they are.
 */
[[nodiscard]] std::string foldedEmail(std::string_view text);

} // namespace backend
