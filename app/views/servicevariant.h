#pragma once

#include "core/registry/catalogue.h"

#include <QVariantMap>

/**
 * A catalogue service as QML cards read it: "id", "name", "title", "summary", "iconName" (its kind
 * icon), "countryName" and "groupLabel" (the group's label for the service's country).
 */
[[nodiscard]] QVariantMap serviceToVariant(const core::ServiceDef& service);
