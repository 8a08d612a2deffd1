#include "core/present/format.h"
#include "core/present/internal.h"
#include "core/present/render.h"
#include "core/text.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

constexpr std::array<std::string_view, 7> kNamingKeys{"label", "name", "title", "suburb", "level", "type", "code"};
constexpr std::array<std::string_view, 6> kMetadataKeys{"usage",   "source",       "sources",
                                                        "country", "jurisdiction", "jurisdiction_name"};

// The record's naming entry by the order of preference of naming keys.
const Json::value_type* namingEntry(const Json& record, std::string_view& key) {
    for (std::string_view candidate : kNamingKeys) {
        const auto found = record.find(candidate);
        if (found == record.end())
            continue;
        if ((found->is_string() && !found->get_ref<const std::string&>().empty()) || found->is_number()) {
            key = candidate;
            return &*found;
        }
    }
    if (const auto names = record.find("business_names");
        names != record.end() && names->is_array() && !names->empty()) {
        key = "business_names";
        return &*names;
    }
    if (const auto number = record.find("corporation_number"); number != record.end() && !number->is_null()) {
        key = "corporation_number";
        return &*number;
    }
    return nullptr;
}

} // namespace

bool SeenRows::insert(std::string_view label, std::string_view value) {
    std::string row;
    row.reserve(label.size() + value.size() + 1);
    row.append(label).append("|").append(value);
    return m_rows.insert(std::move(row)).second;
}

namespace present_detail {

bool isLongerThan(const std::string& text, std::size_t units) {
    // UTF-16 never needs more units than UTF-8 needs bytes.
    return text.size() > units && utf16Length(text) > units;
}

bool hasPercentTwin(const Json& object, std::string_view key) {
    if (!key.ends_with("_rate"))
        return false;
    std::string twin(key.substr(0, key.size() - 5));
    twin.append("_percent");
    return object.contains(twin);
}

} // namespace present_detail

bool isSkippable(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return true;
    case Json::value_t::string:
        return value.get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object:
        return value.empty();
    default:
        return false;
    }
}

bool isHolidayItem(const Json& record) {
    return record.is_object() && record.contains("date") && (record.contains("name_en") || record.contains("name"));
}

bool isMetadataKey(std::string_view key) {
    return std::find(kMetadataKeys.begin(), kMetadataKeys.end(), key) != kMetadataKeys.end();
}

std::optional<std::string_view> nameKeyOf(const Json& record) {
    std::string_view key;
    if (!record.is_object() || namingEntry(record, key) == nullptr)
        return std::nullopt;
    return key;
}

std::optional<std::string> nameValueOf(const Json& record) {
    std::string_view key;
    const Json* value = record.is_object() ? namingEntry(record, key) : nullptr;
    if (value == nullptr)
        return std::nullopt;
    if (key == "business_names")
        return defaultText(value->front());
    if (key == "corporation_number")
        return defaultText(*value);
    if (value->is_number())
        return present_detail::plainNumber(*value);
    return present_detail::upperFirst(humanizeValue(value->get_ref<const std::string&>()));
}

bool isCompactRecord(const Json& record) {
    int shown = 0;
    for (const auto& [key, value] : record.items()) {
        if (value.is_object() || value.is_array())
            return false;
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (present_detail::isLongerThan(text, 48))
                return false;
        }
        if (!isSkippable(value) && ++shown > 4)
            return false;
    }
    return true;
}

} // namespace core
