#pragma once

#include "backend/net/router.h"

namespace backend {

struct ServerContext;

/** The payroll book's operations under /functions/v1/canadian-api. */
void registerBookRoutes(Router& router, ServerContext& ctx);

} // namespace backend
