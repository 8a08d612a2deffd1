#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Connection;

/** @brief A PKCE sign-up waiting for its e-mail link, then for the exchange of its auth code. */
struct FlowState {
    std::string id;
    std::string userId;
    std::string codeChallenge;
    std::string codeChallengeMethod; // "s256" or "plain"
    std::optional<std::int64_t> authCodeIssuedAt;
};

namespace flows {

void create(const Connection& c, const FlowState& flow, std::int64_t at);
[[nodiscard]] std::optional<FlowState> latestOf(const Connection& c, std::string_view userId);
/** Gives the flow a new auth code (its digest is stored) and returns the code. */
[[nodiscard]] std::string issueAuthCode(const Connection& c, std::string_view flowId, std::int64_t at);
[[nodiscard]] std::optional<FlowState> byAuthCode(const Connection& c, std::string_view authCode);
void remove(const Connection& c, std::string_view flowId);

} // namespace flows

} // namespace backend
