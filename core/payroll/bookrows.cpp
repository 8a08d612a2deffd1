#include "bookrows.h"

#include "core/forms/jsonread.h"
#include "core/present/format.h"

namespace core {

BookRow stubRow(std::string label, const Json& value, bool bold) {
    return {BookRow::Kind::amount, std::move(label), formatMoney(amountOf(value)), bold};
}

BookRow stubTextRow(std::string label, std::string text) {
    return {BookRow::Kind::text, std::move(label), std::move(text)};
}

const Json& memberOf(const Json& object, std::string_view key) {
    static const Json nothing;
    if (!object.is_object())
        return nothing;
    const auto it = object.find(key);
    return it == object.end() ? nothing : *it;
}

std::string textOf(const Json& value) {
    return value.is_null() ? std::string() : textForm(value);
}

double amountOf(const Json& value) {
    return value.is_number() ? value.get<double>() : 0.0;
}

} // namespace core
