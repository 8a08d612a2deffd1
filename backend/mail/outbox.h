#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class Connection;

/** @brief One e-mail the backend "sent": it lands in the local outbox instead. */
struct Mail {
    std::int64_t id = 0;
    std::string recipient;
    std::string subject;
    std::string body;
    std::string link;
    std::int64_t createdAt = 0;
};

namespace outbox {

void add(const Connection& c, const Mail& mail);
[[nodiscard]] std::vector<Mail> newestFirst(const Connection& c, int limit);

} // namespace outbox

} // namespace backend
