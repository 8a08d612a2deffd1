#include "recordkeys.h"

#include <algorithm>

namespace backend::book {

core::Json orderedLike(const core::Json& record, const std::vector<std::string_view>& order) {
    core::Json ordered = core::Json::object();
    for (const std::string_view key : order)
        if (const auto it = record.find(key); it != record.end())
            ordered[std::string(key)] = *it;
    for (const auto& [key, value] : record.items())
        if (std::find(order.begin(), order.end(), key) == order.end())
            ordered[key] = value;
    return ordered;
}

std::vector<std::string> changedKeys(const core::Json& before, const core::Json& after, const std::string& prefix) {
    std::vector<std::string> changed;
    for (const auto& [key, value] : after.items())
        if (const auto it = before.find(key); it == before.end() || *it != value)
            changed.push_back(prefix + key);
    for (const auto& [key, value] : before.items())
        if (!after.contains(key))
            changed.push_back(prefix + key);
    return changed;
}

} // namespace backend::book
