#include "core/payroll/lineread.h"

namespace core {

const Json& member(const Json& object, std::string_view key) {
    static const Json nothing;
    if (!object.is_object())
        return nothing;
    const auto it = object.find(key);
    return it == object.end() ? nothing : *it;
}

double figure(const Json& value) {
    return value.is_number() ? value.get<double>() : 0.0;
}

} // namespace core
