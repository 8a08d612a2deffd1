#include "passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace backend {

PasswordHasher::PasswordHasher(bool fast)
    : m_opsLimit(fast ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE),
      m_memLimit(fast ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
    m_decoyHash = hash("decoy password that no account has");
}

namespace {

/** Holds one of the hashing slots for its lifetime. */
class Slot {
public:
    explicit Slot(std::counting_semaphore<>& slots) : m_slots(slots) { m_slots.acquire(); }
    ~Slot() { m_slots.release(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

private:
    std::counting_semaphore<>& m_slots;
};

} // namespace

std::string PasswordHasher::hash(std::string_view password) const {
    const Slot slot(m_slots);
    char encoded[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(encoded, password.data(), password.size(), m_opsLimit, m_memLimit) != 0)
        throw std::runtime_error("Out of memory while hashing a password");
    return encoded;
}

bool PasswordHasher::verify(std::string_view encodedHash, std::string_view password) const {
    const Slot slot(m_slots);
    const std::string terminated(encodedHash);
    return crypto_pwhash_argon2id_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyNothing(std::string_view password) const {
    (void)verify(m_decoyHash, password);
}

} // namespace backend
