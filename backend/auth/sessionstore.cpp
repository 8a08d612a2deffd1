#include "sessionstore.h"

#include "backend/storage/database.h"

namespace backend::sessions {

void create(const Connection& c, const SessionRecord& session) {
    c.prepare("INSERT INTO sessions (id, user_id, method, created_at) VALUES (?, ?, ?, ?)")
        .bindAll(session.id, session.userId, session.method, session.createdAt)
        .run();
}

std::optional<SessionRecord> byId(const Connection& c, std::string_view id) {
    Statement query = c.prepare("SELECT id, user_id, method, created_at FROM sessions WHERE id = ?");
    query.bindAll(id);
    if (!query.step())
        return std::nullopt;
    return SessionRecord{query.text(0), query.text(1), query.text(2), query.integer(3)};
}

void remove(const Connection& c, std::string_view id) {
    c.prepare("DELETE FROM sessions WHERE id = ?").bindAll(id).run();
}

void removeAllOf(const Connection& c, std::string_view userId) {
    c.prepare("DELETE FROM sessions WHERE user_id = ?").bindAll(userId).run();
}

void removeOthersOf(const Connection& c, std::string_view userId, std::string_view keepSessionId) {
    c.prepare("DELETE FROM sessions WHERE user_id = ? AND id <> ?").bindAll(userId, keepSessionId).run();
}

void addRefreshToken(const Connection& c, std::string_view tokenHash, std::string_view sessionId, std::int64_t at) {
    c.prepare("INSERT INTO refresh_tokens (token_hash, session_id, created_at) VALUES (?, ?, ?)")
        .bindAll(tokenHash, sessionId, at)
        .run();
}

std::optional<RefreshTokenRecord> findRefreshToken(const Connection& c, std::string_view tokenHash) {
    Statement query = c.prepare("SELECT id, session_id, revoked, revoked_at FROM refresh_tokens WHERE token_hash = ?");
    query.bindAll(tokenHash);
    if (!query.step())
        return std::nullopt;
    return RefreshTokenRecord{query.integer(0), query.text(1), query.integer(2) != 0, query.optionalInteger(3)};
}

bool revokeRefreshToken(const Connection& c, std::int64_t tokenId, std::int64_t at) {
    c.prepare("UPDATE refresh_tokens SET revoked = 1, revoked_at = ? WHERE id = ? AND revoked = 0")
        .bindAll(at, tokenId)
        .run();
    return c.changes() == 1;
}

void markRefreshed(const Connection& c, std::string_view sessionId, std::int64_t at) {
    c.prepare("UPDATE sessions SET refreshed_at = ? WHERE id = ?").bindAll(at, sessionId).run();
}

} // namespace backend::sessions
