#include "jsonread.h"

#include "core/present/format.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace core {
namespace {

[[noreturn]] void wrongType(std::string_view key, const char* expected) {
    throw std::invalid_argument("\"" + std::string(key) + "\" is not " + expected);
}

} // namespace

std::string textForm(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    return defaultText(value);
}

const Json* presentMember(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::int64_t truncatedInteger(const Json& number, std::string_view key) {
    if (number.is_number_integer() && !number.is_number_unsigned())
        return number.get<std::int64_t>();
    if (number.is_number_unsigned()) {
        const auto value = number.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw std::out_of_range("\"" + std::string(key) + "\" is out of range");
        return static_cast<std::int64_t>(value);
    }
    if (!number.is_number_float())
        wrongType(key, "a number");
    const double truncated = std::trunc(number.get<double>());
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
        throw std::out_of_range("\"" + std::string(key) + "\" is out of range");
    return static_cast<std::int64_t>(truncated);
}

std::int64_t readInteger(const Json& object, std::string_view key, std::int64_t fallback) {
    const Json* value = presentMember(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        wrongType(key, "a number");
    return truncatedInteger(*value, key);
}

bool readBool(const Json& object, std::string_view key, bool fallback) {
    const Json* value = presentMember(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        wrongType(key, "a boolean");
    return value->get<bool>();
}

std::optional<Json> readNumber(const Json& object, std::string_view key) {
    const Json* value = presentMember(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        wrongType(key, "a number");
    return *value;
}

std::optional<std::string> readText(const Json& object, std::string_view key) {
    const Json* value = presentMember(object, key);
    if (!value)
        return std::nullopt;
    return textForm(*value);
}

} // namespace core
