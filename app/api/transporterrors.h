#pragma once

#include <stdexcept>
#include <string>

/** @brief The deadline of a request passed before its whole response arrived. */
class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("The request timed out") {}
};

/**
 * @brief The connection failed before a complete response arrived: refused, reset, dropped
 * mid-body, failed name look-up, TLS failure. The text carries no request headers.
 */
class TransportError : public std::runtime_error {
public:
    explicit TransportError(const std::string& message) : std::runtime_error(message) {}
};
