#include "core/present/headlinerules.h"

namespace core::headline_rules {

using present_detail::plainNumber;

Headline businessDays(const Json& a, Consumer& consume) {
    if (const Json* days = numberAt(a, "business_days")) {
        consume.keys({"business_days", "calendar_days", "from", "to"});
        Subline sub;
        const std::string* from = textAt(a, "from");
        const std::string* to = textAt(a, "to");
        if (from && to)
            sub.add(formatHumanDate(*from) + " to " + formatHumanDate(*to));
        if (const Json* calendarDays = numberAt(a, "calendar_days"))
            sub.add(plainNumber(*calendarDays) + " calendar days");
        return HeadlineBlock{"Business days", plainNumber(*days), sub.take()};
    }
    const std::string* date = textAt(a, "date");
    if (const std::string* result = textAt(a, "result_date")) {
        consume.keys({"result_date"});
        return HeadlineBlock{"Result date", formatHumanDate(*result),
                             date ? std::optional<std::string>("from " + formatHumanDate(*date)) : std::nullopt};
    }
    if (const std::optional<bool> isBusinessDay = booleanAt(a, "is_business_day")) {
        consume.keys({"is_business_day", "date"});
        const std::string* holiday = textAt(a, "holiday");
        return HeadlineBlock{date ? formatHumanDate(*date) : "That date",
                             *isBusinessDay ? "Business day" : "Not a business day",
                             holiday ? std::optional<std::string>(*holiday) : std::nullopt};
    }
    return std::nullopt;
}

Headline holidays(const Json& a, Consumer& consume) {
    const Json* counted = numberAt(a, "statutory_count");
    if (!counted)
        counted = numberAt(a, "public_count");
    if (!counted)
        counted = numberAt(a, "count");
    const Json* list = member(a, "holidays");
    std::string count;
    if (counted)
        count = plainNumber(*counted);
    else if (list && list->is_array())
        count = std::to_string(list->size());
    else
        return std::nullopt;
    consume.keys({"statutory_count", "public_count", "count"});
    const char* label = a.contains("statutory_count") ? "Statutory holidays"
                        : a.contains("public_count")  ? "Public holidays"
                                                      : "Holidays";
    const Json* region = member(a, "province");
    if (!region || region->is_null())
        region = member(a, "state");
    return HeadlineBlock{label, std::move(count),
                         region && region->is_string() ? std::optional<std::string>(region->get<std::string>())
                                                       : std::nullopt};
}

} // namespace core::headline_rules
