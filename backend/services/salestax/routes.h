#pragma once

#include "backend/services/service.h"

namespace backend::salestax {

// Canada
[[nodiscard]] core::Json caTaxCategoriesAnswer(const ServiceRequest& request);
[[nodiscard]] core::Json caClassifyAnswer(const ServiceRequest& request);
[[nodiscard]] core::Json caCalculateTaxAnswer(const ServiceRequest& request);
// Australia
[[nodiscard]] core::Json auTaxCategoriesAnswer(const ServiceRequest& request);
[[nodiscard]] core::Json auClassifyAnswer(const ServiceRequest& request);
// United States
[[nodiscard]] core::Json usSalesTaxAnswer(const ServiceRequest& request);

inline constexpr const char* kSource = "Local development backend";

} // namespace backend::salestax
