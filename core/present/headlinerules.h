#pragma once

#include "core/json.h"
#include "core/present/blocks.h"
#include "core/present/format.h"
#include "core/present/internal.h"

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The per-service headline rules and the readers they share; internal to the present module.
namespace core::headline_rules {

// Readers of one answer member: null when the member is missing or of another type.
inline const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

inline const Json* numberAt(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value && value->is_number() ? value : nullptr;
}

inline const Json* firstNumberAt(const Json& object, std::string_view key, std::string_view fallback) {
    const Json* value = numberAt(object, key);
    return value ? value : numberAt(object, fallback);
}

inline const std::string* textAt(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

inline std::optional<bool> booleanAt(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value && value->is_boolean() ? std::optional<bool>(value->get<bool>()) : std::nullopt;
}

inline std::string money(const Json& number) {
    return formatMoney(present_detail::numberValue(number));
}
inline std::string pct(const Json& number) {
    return formatPercent(present_detail::numberValue(number));
}

/** @brief Records in the two consumed sets what a headline shows. */
class Consumer {
public:
    Consumer(std::set<std::string>& keys, std::set<std::string>& paths) : m_keys(keys), m_paths(paths) {}
    void keys(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            m_keys.emplace(name);
    }
    void paths(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            m_paths.emplace(name);
    }

private:
    std::set<std::string>& m_keys;
    std::set<std::string>& m_paths;
};

/** @brief The parts of a sub-line that exist, joined with " · "; none when no part exists. */
class Subline {
public:
    void add(std::string part) {
        if (m_text)
            m_text->append(" · ").append(part);
        else
            m_text = std::move(part);
    }
    [[nodiscard]] std::optional<std::string> take() { return std::move(m_text); }

private:
    std::optional<std::string> m_text;
};

using Headline = std::optional<HeadlineBlock>;

Headline calculateTax(const Json& a, Consumer& consume);
Headline usSalesTax(const Json& a, Consumer& consume);
Headline caClassifyProduct(const Json& a, Consumer& consume);
Headline auClassifyProduct(const Json& a, Consumer& consume);
Headline categoryCount(const Json& a, const char* label);

Headline caPayroll(const Json& a, Consumer& consume);
Headline auPayroll(const Json& a, Consumer& consume);
Headline usPayroll(const Json& a, Consumer& consume);

Headline businessDays(const Json& a, Consumer& consume);
Headline holidays(const Json& a, Consumer& consume);

} // namespace core::headline_rules
