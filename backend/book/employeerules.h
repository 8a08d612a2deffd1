#pragma once

#include "core/json.h"

#include <optional>
#include <string>
#include <vector>

namespace backend::book {

// `now` is the server's time, ISO 8601 UTC ("2026-03-13T14:02:11.482Z"); its date is today.

/** @brief A new employee and the first entry of their pay-rate history. */
struct NewEmployee {
    core::Json employee;
    core::Json rate; // {"effective_from", "pay_basis", "hourly_rate" | "annual_salary"}
};

/** @brief An employee after an update, the keys that changed (for the audit log) and a rate entry when the pay did. */
struct EmployeeChange {
    core::Json employee;
    std::vector<std::string> changedKeys;
    std::optional<core::Json> rate; // effective today
};

/** The stored record of a new employee of the business from the body of a create request. */
[[nodiscard]] NewEmployee newEmployee(const core::Json& business, const core::Json& body, const std::string& id,
                                      const std::string& now);

/**
 * The stored employee with the body of an update request applied: absent keys keep their value, "" clears an
 * optional text, "bank" and "opening_ytd" replace the stored objects. A deactivated employee is a 409.
 */
[[nodiscard]] EmployeeChange updateEmployee(const core::Json& business, const core::Json& stored,
                                            const core::Json& body, const std::string& now);

} // namespace backend::book
