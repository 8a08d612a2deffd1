#pragma once

#include "backend/services/service.h"
#include "core/json.h"
#include "core/registry/catalogue.h"

#include <optional>
#include <string>
#include <variant>

namespace backend {

/** @brief A run request as a service receives it, with the inputs that history keeps. */
struct PreparedRun {
    ServiceRequest request;
    core::Json inputs = core::Json::object(); // params plus the body field: what history lists
};

/** @brief A run refused before its service was called. */
struct RunRefusal {
    int status = 400;
    std::string message;
    core::Json inputs = core::Json::object();
};

/**
 * Reads one run request ({"params", "body"}) of the service: trims every value and drops empty
 * ones, takes the body field from "body" when the service has one, then applies the catalogue's
 * form rules (required, at least one of, not both, date or range).
 */
[[nodiscard]] std::variant<PreparedRun, RunRefusal> prepareRun(const core::ServiceDef& service,
                                                               const core::Json& runRequest);

/** Why the trimmed, non-empty values break the service's form rules, naming the fields; none when they do not. */
[[nodiscard]] std::optional<std::string> formRuleBreach(const core::ServiceDef& service, const core::Json& values);

} // namespace backend
