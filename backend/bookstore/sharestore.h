#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class Connection;

/** @brief Access to a business given to an address. */
struct ShareRecord {
    std::string email;
    std::string role;
    std::int64_t createdAt = 0;
    bool active = false; // an account holding the address is confirmed; otherwise the invitation waits
};

namespace shares {

/** Shares the business with the address, or changes the role of its share. */
void put(const Connection& c, std::string_view businessId, std::string_view email, std::string_view role,
         std::int64_t at);
/** False when the business is not shared with the address. */
bool remove(const Connection& c, std::string_view businessId, std::string_view email);
/** Oldest first. */
[[nodiscard]] std::vector<ShareRecord> of(const Connection& c, std::string_view businessId);

} // namespace shares

} // namespace backend
