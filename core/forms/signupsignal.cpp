#include "payload.h"

namespace core {
namespace {

// An empty text is no answer at all, and the server should see it as such.
Json textOrNull(const std::optional<std::string>& text) {
    return text && !text->empty() ? Json(*text) : Json(nullptr);
}

} // namespace

Json buildSignupSignal(const std::optional<std::string>& fingerprint, const std::string& declaredCountry,
                       const std::optional<std::string>& declaredRegion) {
    Json signal = Json::object();
    signal["fingerprint_hash"] = textOrNull(fingerprint);
    signal["declared_country"] = declaredCountry;
    signal["declared_region"] = textOrNull(declaredRegion);
    return signal;
}

} // namespace core
