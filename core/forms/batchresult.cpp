#include "replies.h"

#include "jsonread.h"

#include <stdexcept>

namespace core {
namespace {

BatchRowResult readRow(const Json& object, std::int64_t position) {
    BatchRowResult row;
    row.index = readInteger(object, "index", position);
    row.status = readInteger(object, "status", 0);
    if (const Json* data = presentMember(object, "data"); data && data->is_object())
        row.data = *data;
    row.error = readText(object, "error");
    return row;
}

} // namespace

BatchResult BatchResult::fromJson(const Json& reply) {
    BatchResult result;
    result.charged = readInteger(reply, "charged", 0);
    result.balance = readNumber(reply, "balance");
    const Json* results = presentMember(reply, "results");
    if (!results)
        return result;
    if (!results->is_array())
        throw std::invalid_argument("\"results\" is not an array");
    for (const Json& element : *results) {
        if (element.is_object())
            result.rows.push_back(readRow(element, static_cast<std::int64_t>(result.rows.size())));
    }
    return result;
}

} // namespace core
