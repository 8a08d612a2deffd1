#pragma once

#include "core/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace backend::book {

/** @brief A business after an update, and the keys that changed, for the audit log (never their values). */
struct BusinessChange {
    core::Json business;
    std::vector<std::string> changedKeys; // "name", "region", "remit_type", "tax_numbers.<key>"
};

/** The stored record of a new business from the body of a create request, under the id the caller chose. */
[[nodiscard]] core::Json newBusiness(const core::Json& body, const std::string& id);

/**
 * The stored business with the body of an update request applied. Absent keys keep their value, an empty
 * "region" clears it; the country and the pay schedule cannot change and are not read.
 */
[[nodiscard]] BusinessChange updateBusiness(const core::Json& stored, const core::Json& body);

/** The remittance schedule a "remit_type" names: "threshold1" and "threshold2" are "accelerated_1" and "_2". */
[[nodiscard]] std::string remitSchedule(std::string_view remitType);

} // namespace backend::book
