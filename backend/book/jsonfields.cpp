#include "jsonfields.h"

#include "bookerror.h"

namespace backend::book {

namespace {

const core::Json* member(const core::Json& object, const std::string& key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] void wrongType(const std::string& path, const std::string& key, const char* what) {
    throw BookError(400, (path.empty() ? key : path + "." + key) + " must be " + what + ".");
}

} // namespace

std::optional<double> numberField(const core::Json& object, const std::string& key, const std::string& path) {
    const core::Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        wrongType(path, key, "a number");
    return value->get<double>();
}

std::optional<bool> boolField(const core::Json& object, const std::string& key, const std::string& path) {
    const core::Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        wrongType(path, key, "true or false");
    return value->get<bool>();
}

std::optional<std::string> textField(const core::Json& object, const std::string& key, const std::string& path) {
    const core::Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(path, key, "text");
    return value->get<std::string>();
}

const core::Json* listField(const core::Json& object, const std::string& key, const std::string& path) {
    const core::Json* value = member(object, key);
    if (value && !value->is_array())
        wrongType(path, key, "a list");
    return value;
}

std::string recordText(const core::Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double recordNumber(const core::Json& record, const char* key, double fallback) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

} // namespace backend::book
