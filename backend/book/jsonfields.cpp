#include "jsonfields.h"

#include "bookerror.h"

namespace backend::book {

namespace {

/** The member, none when absent or null; one that fails `isType` is refused as not being `what`. */
const core::Json* typedMember(const core::Json& object, const std::string& key, const std::string& path,
                              bool (core::Json::*isType)() const noexcept, const char* what) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    if (!((*it).*isType)())
        throw BookError(400, (path.empty() ? key : path + "." + key) + " must be " + what + ".");
    return &*it;
}

} // namespace

std::optional<double> numberField(const core::Json& object, const std::string& key, const std::string& path) {
    const core::Json* value = typedMember(object, key, path, &core::Json::is_number, "a number");
    return value ? std::optional(value->get<double>()) : std::nullopt;
}

std::optional<bool> boolField(const core::Json& object, const std::string& key, const std::string& path) {
    const core::Json* value = typedMember(object, key, path, &core::Json::is_boolean, "true or false");
    return value ? std::optional(value->get<bool>()) : std::nullopt;
}

std::optional<std::string> textField(const core::Json& object, const std::string& key, const std::string& path) {
    const core::Json* value = typedMember(object, key, path, &core::Json::is_string, "text");
    return value ? std::optional(value->get<std::string>()) : std::nullopt;
}

const core::Json* listField(const core::Json& object, const std::string& key, const std::string& path) {
    return typedMember(object, key, path, &core::Json::is_array, "a list");
}

std::string recordText(const core::Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool recordFlag(const core::Json& record, const char* key, bool fallback) {
    const auto it = record.find(key);
    return it != record.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double recordNumber(const core::Json& record, const char* key, double fallback) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

} // namespace backend::book
