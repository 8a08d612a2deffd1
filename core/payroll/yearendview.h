#pragma once

#include "core/json.h"
#include "core/payroll/figurerows.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

/** The business's "country", "ca" when it has none. */
[[nodiscard]] std::string businessCountry(const Json& business);

/** A slip figure's label: box14_employment_income gives Box 14 · Employment income, a plain key its pretty label. */
[[nodiscard]] std::string boxLabel(std::string_view key);

/** One money row per figure in stored order, leaving out "note", values that are not numbers and zeros. */
[[nodiscard]] std::vector<FigureRow> boxRows(const Json& figures);

/** The year-end pack laid out for the country ("ca", "us", "au"); nothing for any other. */
[[nodiscard]] std::vector<FigureRow> yearEndRows(const Json& pack, std::string_view country);

} // namespace core
