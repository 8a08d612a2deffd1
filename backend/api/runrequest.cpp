#include "runrequest.h"

#include "core/text.h"

#include <algorithm>

namespace backend {

namespace {

bool filled(const core::Json& values, const std::string& key) {
    return values.contains(key);
}

std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& key : keys)
        text += (text.empty() ? "" : ", ") + key;
    return text;
}

/** The trimmed text of a scalar; none for null, a refusal text for a list or an object. */
std::variant<std::string, std::nullptr_t, RunRefusal> textOf(const std::string& key, const core::Json& value) {
    if (value.is_null())
        return nullptr;
    if (value.is_string())
        return core::trim(value.get<std::string>());
    if (value.is_number() || value.is_boolean())
        return value.dump();
    return RunRefusal{400, "The value of \"" + key + "\" must be a text.", {}};
}

} // namespace

std::optional<std::string> formRuleBreach(const core::ServiceDef& service, const core::Json& values) {
    std::vector<std::string> missing;
    for (const auto& field : service.fields)
        if (field.required && !filled(values, field.key))
            missing.push_back(field.key);
    if (missing.size() == 1)
        return "Missing required field: " + missing.front();
    if (!missing.empty())
        return "Missing required fields: " + joined(missing);

    const auto& anyOf = service.anyOfFields;
    if (!anyOf.empty() &&
        std::none_of(anyOf.begin(), anyOf.end(), [&](const auto& key) { return filled(values, key); }))
        return "Fill in at least one of: " + joined(anyOf);
    const auto& notBoth = service.notBothFields;
    if (notBoth.size() == 2 && filled(values, notBoth[0]) && filled(values, notBoth[1]))
        return "Send " + notBoth[0] + " or " + notBoth[1] + ", not both";
    if (service.dateOrRange && !filled(values, "date") && !(filled(values, "from") && filled(values, "to")))
        return "Send date, or both from and to";
    return std::nullopt;
}

std::variant<PreparedRun, RunRefusal> prepareRun(const core::ServiceDef& service, const core::Json& runRequest) {
    if (!runRequest.is_object())
        return RunRefusal{400, "A run must be a JSON object.", {}};
    const core::Json params = runRequest.contains("params") ? runRequest["params"] : core::Json::object();
    if (!params.is_null() && !params.is_object())
        return RunRefusal{400, "\"params\" must be a JSON object.", {}};

    PreparedRun prepared;
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) {
            auto text = textOf(key, value);
            if (auto* refusal = std::get_if<RunRefusal>(&text))
                return std::move(*refusal);
            if (const auto* s = std::get_if<std::string>(&text); s && !s->empty())
                prepared.request.params[key] = *s;
        }
    }
    prepared.inputs = prepared.request.params;

    if (service.bodyField) {
        const std::string& key = *service.bodyField;
        const core::Json body = runRequest.contains("body") ? runRequest["body"] : core::Json(nullptr);
        if (!body.is_null() && !body.is_object())
            return RunRefusal{400, "\"body\" must be a JSON object.", prepared.inputs};
        std::string value;
        if (body.is_object() && body.contains(key)) {
            auto text = textOf(key, body[key]);
            if (auto* refusal = std::get_if<RunRefusal>(&text))
                return std::move(*refusal);
            if (const auto* s = std::get_if<std::string>(&text))
                value = *s;
        }
        prepared.request.body = {{key, value}};
        if (value.empty())
            prepared.inputs.erase(key);
        else
            prepared.inputs[key] = value;
    }

    if (auto breach = formRuleBreach(service, prepared.inputs))
        return RunRefusal{400, *breach, prepared.inputs};
    return prepared;
}

} // namespace backend
