#pragma once

#include "backend/services/service.h"

namespace backend::bn {

inline constexpr const char* kSource = "Local development backend";

/** "business-number": the BN check digit and look-ups in the sample federal corporations registry. */
[[nodiscard]] core::Json caBusinessNumber(const ServiceRequest& request);
/** "au-business-number": the ABN or ACN checksum and the sample ABN register. */
[[nodiscard]] core::Json auBusinessNumber(const ServiceRequest& request);
/** "us-business-number": the EIN format and the IRS campus of its prefix. */
[[nodiscard]] core::Json usBusinessNumber(const ServiceRequest& request);

} // namespace backend::bn
