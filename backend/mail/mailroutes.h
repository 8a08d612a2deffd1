#pragma once

namespace httplib {
class Server;
}

namespace backend {

struct ServerContext;

/** GET /_dev/mail (the outbox as an HTML page, newest first) and GET /_dev/mail.json (the same as JSON). */
void registerDevMailRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace backend
