#pragma once

#include "backend/services/calendar/date.h"

#include <optional>
#include <string>

namespace backend::book {

/**
 * The day a remittance to `payee` for a pay on `payDate` is due, by the business's remittance schedule
 * ("monthly" when absent or unknown; "threshold1"/"threshold2" are the accelerated schedules by their other
 * names), moved off a weekend to the Monday. Public holidays are not shifted.
 */
[[nodiscard]] calendar::Date dueDate(const std::string& country, const std::string& remitType, const std::string& payee,
                                     const calendar::Date& payDate);

/** Superannuation paid with the wages (Payday Super) is due a week after payday; none before it began. */
[[nodiscard]] std::optional<calendar::Date> paydaySuperDueDate(const calendar::Date& payDate);

} // namespace backend::book
