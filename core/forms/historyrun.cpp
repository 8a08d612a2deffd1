#include "replies.h"

#include "jsonread.h"

#include <stdexcept>

namespace core {

HistoryRun HistoryRun::fromJson(const Json& object) {
    if (!object.is_object())
        throw std::invalid_argument("a history run is not an object");
    HistoryRun run;
    run.route = readText(object, "route").value_or("");
    if (const Json* params = presentMember(object, "params"); params && params->is_object())
        run.params = *params;
    if (const Json* result = presentMember(object, "result"); result && result->is_object())
        run.result = *result;
    run.status = readInteger(object, "status", 0);
    run.charged = readBool(object, "charged", false);
    run.batchId = readText(object, "batch_id");
    run.createdAt = readText(object, "created_at").value_or("");
    return run;
}

std::vector<HistoryRun> readHistory(const Json& reply) {
    std::vector<HistoryRun> runs;
    const Json* list = presentMember(reply, "runs");
    if (!list)
        return runs;
    if (!list->is_array())
        throw std::invalid_argument("\"runs\" is not an array");
    for (const Json& element : *list) {
        if (element.is_object())
            runs.push_back(HistoryRun::fromJson(element));
    }
    return runs;
}

} // namespace core
