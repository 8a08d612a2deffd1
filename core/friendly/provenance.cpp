#include "core/friendly/friendly.h"
#include "core/present/format.h"
#include "core/text.h"

#include <array>

namespace core {
namespace {

struct MetadataKey {
    std::string_view key;
    std::string_view label;
};

constexpr std::array<MetadataKey, 8> kMetadataTable{{
    {"source", "Source"},
    {"sources", "Sources"},
    {"effective_date", "Effective date"},
    {"as_of", "As of"},
    {"data_as_of", "Data as of"},
    {"jurisdiction", "Jurisdiction"},
    {"rate_version", "Rate version"},
    {"version", "Version"},
}};

bool isBlank(const std::string& text) {
    return trim(text).empty();
}

std::optional<std::string> metadataValue(const Json& value) {
    if (value.is_string())
        return isBlank(value.get_ref<const std::string&>()) ? std::nullopt
                                                            : std::optional<std::string>(value.get<std::string>());
    if (value.is_number())
        return defaultText(value);
    if (!value.is_array())
        return std::nullopt;
    std::string joined;
    bool any = false;
    for (const Json& element : value) {
        if (!element.is_string() || isBlank(element.get_ref<const std::string&>()))
            continue;
        if (any)
            joined.append("; ");
        joined.append(element.get_ref<const std::string&>());
        any = true;
    }
    return any ? std::optional<std::string>(std::move(joined)) : std::nullopt;
}

std::string twoDigits(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return digits;
}

} // namespace

std::string formatRunTimestamp(const LocalDateTime& at) {
    const int hour12 = at.hour % 12 == 0 ? 12 : at.hour % 12;
    std::string out(shortMonthName(at.month));
    out.append(" ").append(std::to_string(at.day));
    out.append(", ").append(std::to_string(at.year));
    out.append(", ").append(std::to_string(hour12)).append(":").append(twoDigits(at.minute));
    out.append(at.hour < 12 ? " AM" : " PM");
    return out;
}

std::string provenanceLine(const LocalDateTime& ranAt, const ServiceDef& service, const TextMap& values) {
    const std::string* regionValue = values.find("province");
    if (!regionValue)
        regionValue = values.find("state");
    std::string region = regionValue ? trim(*regionValue) : std::string();
    if (utf16Length(region) < 4)
        region = asciiUpper(region);

    std::string country = countryName(service.country);
    if (!region.empty())
        country.append(", ").append(region);
    return service.title + " · " + country + " · Ran " + formatRunTimestamp(ranAt);
}

std::vector<MetadataPair> answerMetadata(const Json& answer) {
    std::vector<MetadataPair> pairs;
    if (!answer.is_object())
        return pairs;
    for (const MetadataKey& entry : kMetadataTable) {
        const auto found = answer.find(entry.key);
        if (found == answer.end())
            continue;
        if (std::optional<std::string> value = metadataValue(*found))
            pairs.push_back(MetadataPair{std::string(entry.label), std::move(*value)});
    }
    return pairs;
}

} // namespace core
