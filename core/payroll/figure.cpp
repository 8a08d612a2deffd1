#include "core/payroll/figure.h"

namespace core {

double figure(const Json& value) {
    return value.is_number() ? value.get<double>() : 0.0;
}

} // namespace core
