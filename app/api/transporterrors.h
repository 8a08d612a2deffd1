#pragma once

#include <QtGlobal>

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

/** @brief A reply larger than the client reads; it was cut off unread. */
class ResponseTooLargeError : public TransportError {
public:
    explicit ResponseTooLargeError(qint64 maxBytes)
        : TransportError("The server's reply was larger than " + sizeText(maxBytes) + ", so it was not read.") {}

private:
    static std::string sizeText(qint64 bytes) {
        if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
            return std::to_string(bytes / (1024 * 1024)) + " MB";
        if (bytes >= 1024 && bytes % 1024 == 0)
            return std::to_string(bytes / 1024) + " KB";
        return std::to_string(bytes) + " bytes";
    }
};
