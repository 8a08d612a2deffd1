#pragma once

// Stand-in services for the tests of the run machinery (dispatch, form rules, charging, history):
// they answer predictably, whatever the real services compute.

#include "backend/services/service.h"
#include "backendfixture.h"

#include <stdexcept>

namespace backendtest {

/** "tax-categories" echoes its request, "validate-address" echoes its body, "shipping-check" sets its own
 *  source, "holidays" refuses with 422 and an extra member, "postal-code" throws an unexpected error. */
inline const backend::ServiceTable& stubServices() {
    static const backend::ServiceTable table = [] {
        backend::ServiceTable t;
        t["tax-categories"] = [](const backend::ServiceRequest& r) {
            return core::Json{{"categories", core::Json::array({"general"})}, {"received", r.params}};
        };
        t["validate-address"] = [](const backend::ServiceRequest& r) {
            return core::Json{{"params", r.params}, {"body", r.body}};
        };
        t["shipping-check"] = [](const backend::ServiceRequest&) {
            return core::Json{{"deliverable", true}, {"source", "Stub source"}};
        };
        t["holidays"] = [](const backend::ServiceRequest&) -> core::Json {
            throw backend::ServiceError(422, "Province not served", {{"valid", false}});
        };
        t["postal-code"] = [](const backend::ServiceRequest&) -> core::Json { throw std::runtime_error("boom"); };
        return t;
    }();
    return table;
}

/** A backend that runs the stand-in services. */
inline backend::BackendServer::Options stubOptions() {
    auto options = backendtest::TestBackend::testOptions();
    options.services = &stubServices();
    return options;
}

} // namespace backendtest
