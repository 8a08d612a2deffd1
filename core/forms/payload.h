#pragma once

#include "core/json.h"
#include "core/registry/catalogue.h"
#include "core/textmap.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

/** The "/app-run" request: route, trimmed non-empty params (pruned by mode for business days), body. */
[[nodiscard]] Json buildRunPayload(const ServiceDef& service, const TextMap& values);
/** The "/app-batch" request: route and one run request per row without its route. */
[[nodiscard]] Json buildBatchPayload(const ServiceDef& service, const std::vector<TextMap>& rows);
/** The sign-up signal object; null members where none. */
[[nodiscard]] Json buildSignupSignal(const std::optional<std::string>& fingerprint, const std::string& declaredCountry,
                                     const std::optional<std::string>& declaredRegion);

} // namespace core
