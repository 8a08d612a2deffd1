#pragma once

// Calls a service handler directly, without HTTP: for the rule tables of one service.

#include "backend/services/service.h"

#include <gtest/gtest.h>

#include <string>

namespace backendtest {

inline core::Json callService(const std::string& route, const core::Json& params) {
    backend::ServiceRequest request;
    request.params = params;
    return backend::serviceTable().at(route)(request);
}

/** The message of the 400 the service answers these params with ("" when it answers them). */
inline std::string badRequestMessage(const std::string& route, const core::Json& params) {
    try {
        (void)callService(route, params);
    } catch (const backend::ServiceError& error) {
        EXPECT_EQ(error.status(), 400);
        return error.what();
    }
    return "";
}

} // namespace backendtest
