#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

/** Cryptographically strong random bytes (OpenSSL); throws std::runtime_error when none are available. */
[[nodiscard]] std::string randomBytes(std::size_t count);
/** A random secret token: `bytes` random bytes written as base64url without padding. */
[[nodiscard]] std::string randomToken(std::size_t bytes = 32);
/** A random (version 4) UUID in its lower-case 36-character form. */
[[nodiscard]] std::string randomUuid();

[[nodiscard]] std::string sha256(std::string_view data);
/** SHA-256 of the text, in 64 lower-case hexadecimal digits: how looked-up secrets are stored. */
[[nodiscard]] std::string sha256Hex(std::string_view data);
[[nodiscard]] std::string hmacSha256(std::string_view key, std::string_view data);

[[nodiscard]] std::string base64UrlEncode(std::string_view bytes);
/** False when the text is not canonical base64url (other characters, padding, stray low bits). */
bool base64UrlDecode(std::string_view text, std::string& bytes);

/** Compares two secrets in time that depends on their lengths only. */
[[nodiscard]] bool constantTimeEquals(std::string_view a, std::string_view b);

} // namespace backend
