#include "core/payroll/money.h"

#include "core/present/format.h"

#include <stdexcept>

namespace core {

// The book's amounts follow the answers' money wording exactly: sign from the unrounded value,
// an exact binary half rounding up, "," every three digits.
std::string money(double x) {
    return formatMoney(x);
}

double asDouble(const Json& value) {
    if (value.is_null())
        return 0.0;
    if (!value.is_number())
        throw std::invalid_argument("An amount in the reply is not a number: " + value.dump());
    return value.get<double>();
}

} // namespace core
