#pragma once

#include <span>
#include <string_view>

namespace backend::bn {

/** @brief One entry of the sample ABN register. */
struct AuRegisterEntry {
    std::string_view abn; // eleven digits
    std::string_view acn; // nine digits for a company; empty otherwise
    std::string_view entityName;
    std::string_view status; // "active" or "cancelled"
    std::string_view entityType;
    std::string_view gstRegisteredFrom; // ISO date; empty when not registered for GST
    std::string_view state;
    std::string_view postcode;
};

/** Every entry of the sample register, in ABN order. */
[[nodiscard]] std::span<const AuRegisterEntry> auRegister();

} // namespace backend::bn
