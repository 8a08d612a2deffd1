#include "payload.h"

#include "core/text.h"

#include <array>
#include <string_view>

namespace core {
namespace {

bool isBusinessDays(const ServiceDef& service) {
    static constexpr std::array<std::string_view, 3> ids{"ca-business-days", "au-business-days", "us-business-days"};
    for (std::string_view id : ids)
        if (service.id == id)
            return true;
    return false;
}

// Each business-day run answers one question, so only the inputs of one mode travel.
void pruneBusinessDayMode(Json& params) {
    if (params.contains("from") && params.contains("to")) {
        params.erase("date");
        params.erase("add");
    } else if (params.contains("add")) {
        params.erase("from");
        params.erase("to");
    } else {
        params.erase("from");
        params.erase("to");
        params.erase("add");
    }
}

} // namespace

Json buildRunPayload(const ServiceDef& service, const TextMap& values) {
    Json params = Json::object();
    for (const ServiceField& field : service.fields) {
        if (service.bodyField && field.key == *service.bodyField)
            continue;
        std::string value = trim(values.value(field.key));
        if (!value.empty())
            params[field.key] = std::move(value);
    }
    if (isBusinessDays(service))
        pruneBusinessDayMode(params);

    Json request = Json::object();
    request["route"] = route(service);
    request["params"] = std::move(params);
    if (service.bodyField) {
        Json body = Json::object();
        body[*service.bodyField] = trim(values.value(*service.bodyField));
        request["body"] = std::move(body);
    }
    return request;
}

Json buildBatchPayload(const ServiceDef& service, const std::vector<TextMap>& rows) {
    Json list = Json::array();
    for (const TextMap& row : rows) {
        Json request = buildRunPayload(service, row);
        request.erase("route");
        list.push_back(std::move(request));
    }
    Json batch = Json::object();
    batch["route"] = route(service);
    batch["rows"] = std::move(list);
    return batch;
}

} // namespace core
