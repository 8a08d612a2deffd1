#include "flowstore.h"

#include "backend/security/crypto.h"
#include "backend/storage/database.h"

namespace backend::flows {

namespace {

constexpr std::string_view kColumns =
    "SELECT id, user_id, code_challenge, code_challenge_method, auth_code_issued_at FROM flow_states ";

std::optional<FlowState> readOne(Statement& query) {
    if (!query.step())
        return std::nullopt;
    return FlowState{query.text(0), query.text(1), query.text(2), query.text(3), query.optionalInteger(4)};
}

} // namespace

void create(const Connection& c, const FlowState& flow, std::int64_t at) {
    c.prepare("INSERT INTO flow_states (id, user_id, code_challenge, code_challenge_method, created_at) VALUES (?, ?, "
              "?, ?, ?)")
        .bindAll(flow.id, flow.userId, flow.codeChallenge, flow.codeChallengeMethod, at)
        .run();
}

std::optional<FlowState> latestOf(const Connection& c, std::string_view userId) {
    Statement query =
        c.prepare(std::string(kColumns) + "WHERE user_id = ? ORDER BY created_at DESC, rowid DESC LIMIT 1");
    query.bindAll(userId);
    return readOne(query);
}

std::string issueAuthCode(const Connection& c, std::string_view flowId, std::int64_t at) {
    std::string code = randomUuid();
    c.prepare("UPDATE flow_states SET auth_code_hash = ?, auth_code_issued_at = ? WHERE id = ?")
        .bindAll(sha256Hex(code), at, flowId)
        .run();
    return code;
}

std::optional<FlowState> byAuthCode(const Connection& c, std::string_view authCode) {
    Statement query = c.prepare(std::string(kColumns) + "WHERE auth_code_hash = ?");
    query.bindAll(sha256Hex(authCode));
    return readOne(query);
}

void remove(const Connection& c, std::string_view flowId) {
    c.prepare("DELETE FROM flow_states WHERE id = ?").bindAll(flowId).run();
}

} // namespace backend::flows
