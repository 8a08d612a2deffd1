#include "auth/authsession.h"

namespace {

std::optional<QString> textMember(const core::Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

std::optional<qint64> integerMember(const core::Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return std::nullopt;
    return static_cast<qint64>(found->get<double>());
}

std::optional<AuthSession> withTokens(const core::Json& object) {
    if (!object.is_object())
        return std::nullopt;
    const auto access = textMember(object, "access_token");
    const auto refresh = textMember(object, "refresh_token");
    if (!access || access->isEmpty() || !refresh || refresh->isEmpty())
        return std::nullopt;
    AuthSession session;
    session.accessToken = *access;
    session.refreshToken = *refresh;
    session.tokenType = textMember(object, "token_type").value_or(QStringLiteral("bearer"));
    session.expiresIn = integerMember(object, "expires_in").value_or(0);
    const auto user = object.find("user");
    if (user != object.end() && user->is_object())
        session.user = *user;
    return session;
}

} // namespace

std::optional<QString> AuthSession::email() const {
    return textMember(user, "email");
}

core::Json AuthSession::toJson() const {
    return core::Json{{"access_token", accessToken.toStdString()},
                      {"token_type", tokenType.toStdString()},
                      {"expires_in", expiresIn},
                      {"expires_at", expiresAt},
                      {"refresh_token", refreshToken.toStdString()},
                      {"user", user}};
}

std::optional<AuthSession> AuthSession::fromStored(const core::Json& stored) {
    auto session = withTokens(stored);
    const auto expiresAt = session ? integerMember(stored, "expires_at") : std::nullopt;
    if (!expiresAt)
        return std::nullopt;
    session->expiresAt = *expiresAt;
    return session;
}

std::optional<AuthSession> AuthSession::fromTokenReply(const core::Json& reply, qint64 nowSecs) {
    auto session = withTokens(reply);
    if (!session || !integerMember(reply, "expires_in"))
        return std::nullopt;
    session->expiresAt = integerMember(reply, "expires_at").value_or(nowSecs + session->expiresIn);
    return session;
}
