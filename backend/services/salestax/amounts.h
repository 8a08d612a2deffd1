#pragma once

#include "backend/services/calendar/params.h"
#include "core/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace backend::salestax {

using calendar::textParam;

/** Rounds to the cent, an exact half away from zero (tax on 100 at 9.975% is 9.98). */
[[nodiscard]] double roundCents(double amount);
/** Rounds a rate to six decimals so that 0.05 + 0.09975 reads 0.14975. */
[[nodiscard]] double roundRate(double rate);

/** A fraction as a short percentage text: 0.09975 gives "9.975%". */
[[nodiscard]] std::string percentText(double rate);

/** A money parameter: plain decimal digits (at most two decimals), greater than 0 and below a billion. */
[[nodiscard]] std::optional<double> amountParam(const core::Json& params, std::string_view key);
/** A yes/no select sent as "1"/"true" or "0"/"false"; absent is false. */
[[nodiscard]] bool flagParam(const core::Json& params, std::string_view key);

} // namespace backend::salestax
