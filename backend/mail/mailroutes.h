#pragma once

namespace backend {

class Router;
struct ServerContext;

/** GET /_dev/mail (the outbox as an HTML page, newest first) and GET /_dev/mail.json (the same as JSON). */
void registerDevMailRoutes(Router& router, ServerContext& ctx);

} // namespace backend
