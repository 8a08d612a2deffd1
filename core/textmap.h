#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

/** @brief A map of texts that keeps insertion order: form values, inputs of a run, drafts. */
class TextMap {
public:
    using Entry = std::pair<std::string, std::string>;

    TextMap() = default;
    TextMap(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries)
            set(key, value);
    }

    /** Sets a key; a key already present keeps its position and takes the new value. */
    void set(std::string_view key, std::string value) {
        for (auto& entry : m_entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        m_entries.emplace_back(std::string(key), std::move(value));
    }

    [[nodiscard]] const std::string* find(std::string_view key) const {
        for (const auto& entry : m_entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }

    /** The value of a key, or the empty text when absent. */
    [[nodiscard]] std::string value(std::string_view key) const {
        const std::string* found = find(key);
        return found ? *found : std::string();
    }

    [[nodiscard]] bool contains(std::string_view key) const { return find(key) != nullptr; }
    [[nodiscard]] bool empty() const noexcept { return m_entries.empty(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_entries.size(); }
    [[nodiscard]] auto begin() const noexcept { return m_entries.begin(); }
    [[nodiscard]] auto end() const noexcept { return m_entries.end(); }

    friend bool operator==(const TextMap&, const TextMap&) = default;

private:
    std::vector<Entry> m_entries;
};

} // namespace core
