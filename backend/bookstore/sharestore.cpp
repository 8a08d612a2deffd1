#include "sharestore.h"

#include "backend/storage/database.h"

namespace backend::shares {

void put(const Connection& c, std::string_view businessId, std::string_view email, std::string_view role,
         std::int64_t at) {
    c.prepare("INSERT INTO book_shares (business_id, email, role, created_at) VALUES (?, ?, ?, ?) "
              "ON CONFLICT (business_id, email) DO UPDATE SET role = excluded.role")
        .bindAll(businessId, email, role, at)
        .run();
}

bool remove(const Connection& c, std::string_view businessId, std::string_view email) {
    c.prepare("DELETE FROM book_shares WHERE business_id = ? AND email = ?").bindAll(businessId, email).run();
    return c.changes() == 1;
}

std::vector<ShareRecord> of(const Connection& c, std::string_view businessId) {
    Statement query = c.prepare(
        "SELECT s.email, s.role, s.created_at, EXISTS (SELECT 1 FROM users u JOIN accounts a ON a.user_id = u.id "
        "WHERE u.email = s.email AND a.confirmed_at IS NOT NULL) FROM book_shares s WHERE s.business_id = ? "
        "ORDER BY s.created_at, s.email");
    query.bindAll(businessId);
    std::vector<ShareRecord> out;
    while (query.step())
        out.push_back({query.text(0), query.text(1), query.integer(2), query.integer(3) != 0});
    return out;
}

} // namespace backend::shares
