#pragma once

#include "core/json.h"

#include "backend/net/message.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace backend {

/** @brief A refusal of the auth service: HTTP status, error code and message, as the hosted service words them. */
class AuthError : public std::runtime_error {
public:
    AuthError(int status, std::string code, const std::string& message, core::Json extra = core::Json::object())
        : std::runtime_error(message), m_status(status), m_code(std::move(code)), m_extra(std::move(extra)) {}
    [[nodiscard]] int status() const noexcept { return m_status; }
    [[nodiscard]] const std::string& code() const noexcept { return m_code; }
    [[nodiscard]] const core::Json& extra() const noexcept { return m_extra; }
    /** Seconds the client should wait before it tries again (sent as Retry-After); 0 when none. */
    [[nodiscard]] std::int64_t retryAfterSeconds() const noexcept { return m_retryAfterSeconds; }
    void setRetryAfter(std::int64_t seconds) noexcept { m_retryAfterSeconds = seconds; }

private:
    int m_status;
    std::string m_code;
    core::Json m_extra;
    std::int64_t m_retryAfterSeconds = 0;
};

/**
 * Writes the error in the shape the request asked for: {"code","message"} when it carries
 * X-Supabase-Api-Version 2024-01-01 or later (echoed back), else {"code": status, "error_code", "msg"}.
 */
void sendAuthError(const Request& req, Response& res, const AuthError& error);

} // namespace backend
