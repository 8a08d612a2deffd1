#include "amounts.h"

#include <algorithm>

namespace backend::book {

Cents amountOf(const Amounts& amounts, const std::string& key) {
    const auto it = std::find_if(amounts.begin(), amounts.end(), [&](const auto& entry) { return entry.first == key; });
    return it == amounts.end() ? 0 : it->second;
}

Cents sumOf(const Amounts& amounts) {
    Cents total = 0;
    for (const auto& [key, amount] : amounts)
        total += amount;
    return total;
}

void addTo(Amounts& amounts, const std::string& key, Cents amount) {
    const auto it = std::find_if(amounts.begin(), amounts.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == amounts.end())
        amounts.emplace_back(key, amount);
    else
        it->second += amount;
}

core::Json toJson(const Amounts& amounts) {
    core::Json out = core::Json::object();
    for (const auto& [key, amount] : amounts)
        out[key] = fromHundredths(amount);
    return out;
}

const core::Json& child(const core::Json& object, const char* key) {
    static const core::Json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

Cents hundredthsAt(const core::Json& object, const char* key) {
    if (!object.is_object())
        return 0;
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? toHundredths(it->get<double>()) : 0;
}

} // namespace backend::book
