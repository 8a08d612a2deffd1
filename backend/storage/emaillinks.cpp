#include "emaillinks.h"

#include "backend/security/crypto.h"
#include "database.h"

namespace backend::emaillinks {

std::string create(const Connection& c, std::string_view userId, std::string_view purpose,
                   const std::optional<std::string>& redirectTo, std::int64_t expiresAt) {
    std::string token = randomToken();
    c.prepare("INSERT INTO email_links (token_hash, user_id, purpose, redirect_to, expires_at) VALUES (?, ?, ?, ?, ?)")
        .bindAll(sha256Hex(token), userId, purpose, redirectTo, expiresAt)
        .run();
    return token;
}

std::optional<EmailLinkRecord> consume(const Connection& c, std::string_view token, std::string_view purpose,
                                       std::int64_t now) {
    const std::string hash = sha256Hex(token);
    Statement query =
        c.prepare("SELECT user_id, redirect_to, expires_at FROM email_links WHERE token_hash = ? AND purpose = ?");
    query.bindAll(hash, purpose);
    if (!query.step())
        return std::nullopt;
    EmailLinkRecord link{query.text(0), query.optionalText(1)};
    const bool live = now < query.integer(2);
    c.prepare("DELETE FROM email_links WHERE token_hash = ?").bindAll(hash).run();
    if (!live)
        return std::nullopt;
    return link;
}

void removeAllOf(const Connection& c, std::string_view userId, std::string_view purpose) {
    c.prepare("DELETE FROM email_links WHERE user_id = ? AND purpose = ?").bindAll(userId, purpose).run();
}

} // namespace backend::emaillinks
