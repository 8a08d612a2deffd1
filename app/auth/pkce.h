#pragma once

#include <QString>

/** The PKCE pair of a sign-up: a secret verifier kept on the device and its challenge sent out. */
namespace pkce {

/** 56 random 32-bit values, each as its last two lower-case hex digits: 112 characters. */
[[nodiscard]] QString generateVerifier();
/** base64url(SHA-256(UTF-8 verifier)) without padding; sent with the method "s256". */
[[nodiscard]] QString challengeFor(const QString& verifier);

} // namespace pkce
