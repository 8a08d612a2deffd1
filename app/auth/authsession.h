#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

/** @brief The signed-in state: the tokens, when the access token expires, and the user. */
struct AuthSession {
    QString accessToken;
    QString refreshToken;
    QString tokenType = QStringLiteral("bearer");
    qint64 expiresIn = 0;
    /** Unix seconds at which the access token expires. */
    qint64 expiresAt = 0;
    core::Json user = core::Json::object();

    /** The user's e-mail address, or none when the user has none. */
    [[nodiscard]] std::optional<QString> email() const;

    /** The persisted form: the token reply's members with expires_at and user. */
    [[nodiscard]] core::Json toJson() const;
    /** A persisted session; none unless access_token, refresh_token and expires_at are there. */
    [[nodiscard]] static std::optional<AuthSession> fromStored(const core::Json& stored);
    /**
     * A token reply of the auth service; none unless access_token, refresh_token and expires_in
     * are there. expires_at is taken from the reply, else counted from nowSecs.
     */
    [[nodiscard]] static std::optional<AuthSession> fromTokenReply(const core::Json& reply, qint64 nowSecs);

    friend bool operator==(const AuthSession&, const AuthSession&) = default;
};

/** @brief What changed: initialSession is what a new listener is told at once. */
enum class AuthEvent { initialSession, signedIn, tokenRefreshed, signedOut };
