#include "formrules.h"

namespace core {
namespace {

bool isOptionValue(const ServiceField& field, const std::string& value) {
    for (const Option& option : field.options)
        if (option.value == value)
            return true;
    return false;
}

} // namespace

TextMap initialFormValues(const ServiceDef& service, const std::optional<TextMap>& initialValues) {
    TextMap values;
    for (const ServiceField& field : service.fields) {
        const std::string* given = initialValues ? initialValues->find(field.key) : nullptr;
        std::string start = given ? *given : field.defaultValue.value_or("");
        if (field.type == FieldType::select && !isOptionValue(field, start))
            start.clear();
        values.set(field.key, std::move(start));
    }
    return values;
}

std::vector<std::string> applyDraft(const ServiceDef& service, const TextMap& draft, TextMap& values) {
    std::vector<std::string> changed;
    for (const ServiceField& field : service.fields) {
        const std::string* saved = draft.find(field.key);
        if (!saved || *saved == values.value(field.key))
            continue;
        if (field.type == FieldType::select && !isOptionValue(field, *saved))
            continue;
        values.set(field.key, *saved);
        changed.push_back(field.key);
    }
    return changed;
}

} // namespace core
