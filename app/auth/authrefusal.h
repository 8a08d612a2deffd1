#pragma once

#include <stdexcept>
#include <string>

/**
 * @brief The auth service refused a request (any non-2xx reply): its HTTP status and its message,
 * taken from "msg", "message", "error_description" or "error", else the body text.
 */
class AuthRefusal : public std::runtime_error {
public:
    AuthRefusal(int statusCode, const std::string& message) : std::runtime_error(message), m_statusCode(statusCode) {}

    [[nodiscard]] int statusCode() const noexcept { return m_statusCode; }
    [[nodiscard]] std::string message() const { return what(); }

private:
    int m_statusCode = 0;
};
