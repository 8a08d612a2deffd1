#include "batchparse.h"

namespace core {
namespace {

template <typename Text>
std::string joinFields(const ServiceDef& service, Text text) {
    std::string line;
    for (std::size_t i = 0; i < service.fields.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += text(service.fields[i]);
    }
    return line;
}

} // namespace

std::string batchHeaderLine(const ServiceDef& service) {
    return joinFields(service, [](const ServiceField& field) { return field.key; });
}

std::string sampleFor(const ServiceField& field) {
    if (field.defaultValue && !field.defaultValue->empty())
        return *field.defaultValue;
    for (const Option& option : field.options)
        if (!option.value.empty())
            return option.value;
    switch (field.type) {
    case FieldType::number:
        return "1000";
    case FieldType::date:
        return "2026-01-15";
    default:
        return "";
    }
}

std::string batchExample(const ServiceDef& service) {
    return batchHeaderLine(service) + "\n" + joinFields(service, sampleFor);
}

} // namespace core
