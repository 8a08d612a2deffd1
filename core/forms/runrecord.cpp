#include "runrecord.h"

#include "jsonread.h"

#include <stdexcept>

namespace core {

Json RunRecord::toJson() const {
    Json object = Json::object();
    object["service"] = service;
    object["values"] = textMapToJson(values);
    object["headline"] = headline ? Json(*headline) : Json(nullptr);
    object["ranAt"] = ranAtMs;
    return object;
}

std::optional<RunRecord> RunRecord::fromJson(const Json& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto service = value.find("service");
    const auto values = value.find("values");
    const auto ranAt = value.find("ranAt");
    if (service == value.end() || !service->is_string() || values == value.end() || !values->is_object() ||
        ranAt == value.end() || !ranAt->is_number())
        return std::nullopt;

    RunRecord record;
    record.service = service->get<std::string>();
    record.values = textMapFromJson(*values);
    record.headline = readText(value, "headline");
    // A time beyond the 64-bit range fails the read (std::out_of_range) rather than being clamped.
    record.ranAtMs = truncatedInteger(*ranAt, "ranAt");
    return record;
}

TextMap textMapFromJson(const Json& object) {
    if (!object.is_object())
        throw std::invalid_argument("not a JSON object");
    TextMap map;
    for (const auto& [key, value] : object.items())
        map.set(key, textForm(value));
    return map;
}

Json textMapToJson(const TextMap& map) {
    Json object = Json::object();
    for (const auto& [key, value] : map)
        object[key] = value;
    return object;
}

} // namespace core
