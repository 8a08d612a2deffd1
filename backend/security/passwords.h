#pragma once

#include <semaphore>
#include <string>
#include <string_view>

namespace backend {

/** @brief Argon2id password hashes (libsodium), in the self-describing encoded form. */
class PasswordHasher {
public:
    /** `fast` uses argon2id's minimum cost: for test suites that create many accounts. */
    explicit PasswordHasher(bool fast);

    [[nodiscard]] std::string hash(std::string_view password) const;
    /** Checks a password against an encoded hash (with the cost stored in the hash). */
    [[nodiscard]] bool verify(std::string_view encodedHash, std::string_view password) const;
    /** Spends the time of one check when there is no hash to check, so unknown e-mails answer alike. */
    void verifyNothing(std::string_view password) const;

private:
    unsigned long long m_opsLimit;
    std::size_t m_memLimit;
    // Each hash takes 64 MiB at the interactive cost: a burst of sign-ins waits rather than
    // taking the memory of every server thread at once.
    mutable std::counting_semaphore<> m_slots{4};
    std::string m_decoyHash;
};

} // namespace backend
