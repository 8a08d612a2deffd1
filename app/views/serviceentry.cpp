#include "views/serviceentry.h"

ServiceEntry ServiceEntry::of(const core::ServiceDef& service, bool favourite) {
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    return {text(service.id), text(service.name), text(service.summary), text(core::kindIconName(service.kind)),
            favourite};
}
