#include "params.h"

#include "backend/services/service.h"
#include "core/text.h"

namespace backend::calendar {

namespace {

std::string coveredYears() {
    return std::to_string(kFirstYear) + " to " + std::to_string(kLastYear);
}

std::string codeList(std::span<const core::Region> regions) {
    std::string list;
    for (const core::Region& region : regions) {
        if (!list.empty())
            list += ", ";
        list += region.code;
    }
    return list;
}

} // namespace

std::optional<std::string> textParam(const core::Json& params, std::string_view key) {
    const auto it = params.find(key);
    if (it == params.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw ServiceError(400, std::string(key) + ": send it as text");
    return it->get<std::string>();
}

int yearParam(const core::Json& params) {
    const auto text = textParam(params, "year");
    int year = currentYear();
    if (text) {
        bool digits = text->size() == 4;
        for (char c : *text)
            digits = digits && c >= '0' && c <= '9';
        if (!digits)
            throw ServiceError(400, "year: \"" + *text + "\" is not a four-digit year");
        year = std::stoi(*text);
    }
    if (year < kFirstYear || year > kLastYear)
        throw ServiceError(400, "year: " + std::to_string(year) + " is outside the years the holiday rules cover (" +
                                    coveredYears() + ")");
    return year;
}

std::optional<Date> dateParam(const core::Json& params, std::string_view key) {
    const auto text = textParam(params, key);
    if (!text)
        return std::nullopt;
    const auto date = parseIsoDate(*text);
    if (!date)
        throw ServiceError(400, std::string(key) + ": \"" + *text + "\" is not a real date written YYYY-MM-DD");
    if (!inCoveredYears(*date))
        throw ServiceError(400, std::string(key) + ": " + *text + " is outside the years the holiday rules cover (" +
                                    coveredYears() + ")");
    return date;
}

std::string regionParam(const core::Json& params, std::string_view key, std::span<const core::Region> regions,
                        std::string_view noun, bool required) {
    const auto text = textParam(params, key);
    if (!text) {
        if (required)
            throw ServiceError(400,
                               std::string(key) + ": choose " + std::string(noun) + " (" + codeList(regions) + ")");
        return {};
    }
    const std::string code = core::asciiUpper(*text);
    if (!core::findRegion(regions, code))
        throw ServiceError(400, std::string(key) + ": \"" + *text + "\" is not " + std::string(noun) + " code (" +
                                    codeList(regions) + ")");
    return code;
}

} // namespace backend::calendar
