#include "replies.h"

namespace core {

RunReply splitRunReply(const Json& reply) {
    RunReply split;
    if (!reply.is_object())
        return split;
    split.answer = reply;
    const auto usage = split.answer.find("usage");
    if (usage == split.answer.end())
        return split;
    if (usage->is_object())
        split.usage = *usage;
    split.answer.erase(usage);
    return split;
}

} // namespace core
