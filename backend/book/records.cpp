#include "records.h"

namespace backend::book {
namespace {

const core::Json kNothing;
const core::Json kNoList = core::Json::array();

} // namespace

const core::Json& member(const core::Json& object, std::string_view key) {
    if (!object.is_object())
        return kNothing;
    const auto it = object.find(key);
    return it == object.end() ? kNothing : *it;
}

std::string textAt(const core::Json& object, std::string_view key) {
    const core::Json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

double numberAt(const core::Json& object, std::string_view key, double fallback) {
    const core::Json& value = member(object, key);
    return value.is_number() ? value.get<double>() : fallback;
}

bool flagAt(const core::Json& object, std::string_view key, bool fallback) {
    const core::Json& value = member(object, key);
    return value.is_boolean() ? value.get<bool>() : fallback;
}

const core::Json& listAt(const core::Json& object, std::string_view key) {
    const core::Json& value = member(object, key);
    return value.is_array() ? value : kNoList;
}

std::string regionOf(const core::Json& employee, const core::Json& business) {
    const std::string region = textAt(employee, "region");
    return region.empty() ? textAt(business, "region") : region;
}

bool isFinal(const BookRun& run) {
    return textAt(run.run, "status") == "final";
}

const core::Json* employeeById(const core::Json& employees, std::string_view id) {
    if (!employees.is_array())
        return nullptr;
    for (const core::Json& employee : employees) {
        if (textAt(employee, "id") == id)
            return &employee;
    }
    return nullptr;
}

} // namespace backend::book
