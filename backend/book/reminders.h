#pragma once

#include "core/json.h"

#include <string>

namespace backend::book {

/**
 * The business's reminders on `today` (YYYY-MM-DD): every open remittance already overdue (oldest first), every
 * one due within 14 days, then the next payday estimated from the last final regular run and the pay schedule.
 * Answers {"reminders": […]}.
 */
[[nodiscard]] core::Json reminders(const core::Json& business, const core::Json& ledgerEntries, const core::Json& runs,
                                   const std::string& today);

} // namespace backend::book
