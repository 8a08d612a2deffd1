#pragma once

#include "core/json.h"
#include "money.h"

#include <string>
#include <utility>
#include <vector>

namespace backend::book {

/** @brief Named amounts in cents, in the order a reply lists them. */
using Amounts = std::vector<std::pair<std::string, Cents>>;

[[nodiscard]] Cents amountOf(const Amounts& amounts, const std::string& key);
[[nodiscard]] Cents sumOf(const Amounts& amounts);
/** Adds `amount` under `key`, appending the key when it is new. */
void addTo(Amounts& amounts, const std::string& key, Cents amount);
[[nodiscard]] core::Json toJson(const Amounts& amounts);

/** A member of an object, or null when the object lacks it (never inserts, unlike operator[]). */
[[nodiscard]] const core::Json& child(const core::Json& object, const char* key);
/** A number member (money or hours) in hundredths, 0 when absent. */
[[nodiscard]] Cents hundredthsAt(const core::Json& object, const char* key);

} // namespace backend::book
