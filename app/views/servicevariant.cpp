#include "servicevariant.h"

#include <QString>

QVariantMap serviceToVariant(const core::ServiceDef& service) {
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    return {{QStringLiteral("id"), text(service.id)},
            {QStringLiteral("name"), text(service.name)},
            {QStringLiteral("title"), text(service.title)},
            {QStringLiteral("summary"), text(service.summary)},
            {QStringLiteral("iconName"), text(core::kindIconName(service.kind))},
            {QStringLiteral("countryName"), text(core::countryName(service.country))},
            {QStringLiteral("groupLabel"), text(core::groupLabel(service.group, service.country))}};
}
