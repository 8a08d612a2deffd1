#include "replies.h"

#include "jsonread.h"

#include <stdexcept>

namespace core {
namespace {

// A usage record is read leniently: it rides along with an answer that has already been
// charged, so a member of an unexpected type only means that member is not known.
const Json* usageNumber(const Json& usage, std::string_view key) {
    const Json* value = presentMember(usage, key);
    return value && value->is_number() ? value : nullptr;
}

} // namespace

CreditsSummary CreditsSummary::fromJson(const Json& object) {
    if (!object.is_object())
        throw std::invalid_argument("the credits summary is not an object");
    CreditsSummary summary;
    summary.balance = readNumber(object, "balance").value_or(0);
    summary.unlimited = readBool(object, "unlimited", false);
    summary.totalConsumed = readNumber(object, "total_consumed").value_or(0);
    summary.totalPurchased = readNumber(object, "total_purchased").value_or(0);
    return summary;
}

CreditsSummary mergeUsage(const std::optional<CreditsSummary>& current, const Json& usage) {
    CreditsSummary merged = current.value_or(CreditsSummary{});
    if (const Json* balance = usageNumber(usage, "balance"))
        merged.balance = *balance;
    else if (const Json* remaining = usageNumber(usage, "remaining"))
        merged.balance = *remaining;
    if (const Json* unlimited = presentMember(usage, "unlimited"); unlimited && unlimited->is_boolean())
        merged.unlimited = unlimited->get<bool>();
    if (const Json* used = usageNumber(usage, "used"))
        merged.totalConsumed = *used;
    if (const Json* purchased = usageNumber(usage, "total_purchased"))
        merged.totalPurchased = *purchased;
    return merged;
}

} // namespace core
