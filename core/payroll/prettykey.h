#pragma once

#include <string>
#include <string_view>

namespace core {

/** The display label of a deduction or total key: "federal_tax" gives Federal tax, "payg" PAYG withholding. */
[[nodiscard]] std::string prettyKey(std::string_view key);

} // namespace core
