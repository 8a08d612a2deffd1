#pragma once

#include "core/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

/** What a presented JWT turned out to be. */
enum class JwtStatus { valid, malformed, badSignature, expired };

struct JwtCheck {
    JwtStatus status = JwtStatus::malformed;
    core::Json claims; // the payload object when the signature holds
};

/** An HS256 JWT of these claims. */
[[nodiscard]] std::string signJwt(const core::Json& claims, std::string_view secret);
/**
 * Checks an HS256 JWT: its form, its header's "alg" (only HS256 is accepted), its signature
 * (compared in constant time) and its integer "exp" claim against `nowSeconds`.
 */
[[nodiscard]] JwtCheck verifyJwt(std::string_view token, std::string_view secret, std::int64_t nowSeconds);

} // namespace backend
