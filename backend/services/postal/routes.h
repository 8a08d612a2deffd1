#pragma once

#include "backend/services/service.h"

namespace backend::postal {

inline constexpr const char* kSource = "Local development backend";

/** "postal-code": a Canadian forward sortation area or full postal code. */
[[nodiscard]] core::Json caPostalCode(const ServiceRequest& request);
/** "au-postal-code": an Australian postcode, or the postcodes of a suburb. */
[[nodiscard]] core::Json auPostalCode(const ServiceRequest& request);
/** "us-postal-code": a five-digit ZIP code (a ZIP+4 is read for its first five digits). */
[[nodiscard]] core::Json usPostalCode(const ServiceRequest& request);

} // namespace backend::postal
