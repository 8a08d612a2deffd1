#pragma once

#include "backend/book/linefigures.h"
#include "core/json.h"

#include <string>
#include <string_view>

namespace backend::book {

/**
 * The employee's opening year-to-date figures of one tax year under the keys of run lines:
 * "pension" becomes cpp (qpp in Quebec), "paygw" payg, "ss" social_security.
 */
[[nodiscard]] KeyedCents openingFigures(const core::Json& employee, std::string_view openingKey, bool quebec);

} // namespace backend::book
