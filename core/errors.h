#pragma once

#include <stdexcept>
#include <string>

namespace core {

/** @brief A reply of the service API outside 200–299: its status and the server's error text. */
class ApiError : public std::runtime_error {
public:
    ApiError(int statusCode, std::string message)
        : std::runtime_error(message), m_statusCode(statusCode), m_message(std::move(message)) {}

    [[nodiscard]] int statusCode() const noexcept { return m_statusCode; }
    [[nodiscard]] const std::string& message() const noexcept { return m_message; }

private:
    int m_statusCode = 0;
    std::string m_message;
};

/** @brief A run or batch whose answer never arrived; it may still have been carried out and charged. */
class NetworkRunError : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "NetworkRunError"; }
};

} // namespace core
