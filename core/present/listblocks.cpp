#include "core/present/blocks.h"
#include "core/present/format.h"
#include "core/present/internal.h"
#include "core/present/render.h"

#include <algorithm>
#include <deque>

namespace core {
namespace {

constexpr std::size_t kItemLength = 60;

using present_detail::formatScalarAs;
using present_detail::isLongerThan;
using present_detail::NumberForm;

/**
 * @brief The label and number form of each key of one list's records, worked out once: the
 * records of a list share their keys, usually in the same order.
 */
class KeyWordings {
public:
    struct Wording {
        std::string key;
        std::string label;
        NumberForm form;
    };

    const Wording& of(std::string_view key) {
        if (m_next < m_wordings.size() && m_wordings[m_next].key == key)
            return m_wordings[m_next++];
        for (std::size_t i = 0; i < m_wordings.size(); ++i) {
            if (m_wordings[i].key == key) {
                m_next = i + 1;
                return m_wordings[i];
            }
        }
        m_wordings.push_back(Wording{std::string(key), humanizeLabel(key), present_detail::numberFormFor(key)});
        m_next = m_wordings.size();
        return m_wordings.back();
    }

    std::string scalar(std::string_view key, const Json& value) {
        return value.is_number() ? formatScalarAs(of(key).form, value) : formatScalarAs(NumberForm::plain, value);
    }

private:
    std::deque<Wording> m_wordings; // a deque keeps references valid as it grows
    std::size_t m_next = 0;
};

void appendJoined(std::string& out, std::string_view separator, std::string_view part) {
    if (!out.empty())
        out.append(separator);
    out.append(part);
}

void renderScalarList(std::string_view key, const Json& list, const std::string& label, SeenRows& seen,
                      AnswerBlocks& out) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    bool anyLong = false;
    for (const Json& element : list) {
        texts.push_back(defaultText(element));
        anyLong = anyLong || isLongerThan(texts.back(), kItemLength);
    }
    if (key != "assumptions" && key != "exclusions" && !anyLong) {
        std::string value;
        for (const std::string& text : texts) {
            if (&text != &texts.front())
                value.append(", ");
            value.append(humanizeValue(text));
        }
        if (seen.insert(label, value))
            out.emplace_back(RowsBlock{std::nullopt, {AnswerRow{label, std::move(value)}}});
        return;
    }
    ItemsBlock block{label, {}};
    block.items.reserve(texts.size());
    for (std::string& text : texts)
        block.items.push_back(AnswerItem{std::move(text), std::nullopt});
    out.emplace_back(std::move(block));
}

AnswerItem holidayItem(const Json& record) {
    const auto date = record.find("date");
    std::string text = date->is_string() ? formatHumanDate(date->get_ref<const std::string&>()) : defaultText(*date);
    text.append(" · ");
    auto name = record.find("name_en");
    if (name == record.end() || name->is_null())
        name = record.find("name");
    text.append(name == record.end() ? defaultText(nullptr) : defaultText(*name));

    std::optional<std::string> detail;
    if (const auto french = record.find("name_fr");
        french != record.end() && french->is_string() && !french->get_ref<const std::string&>().empty())
        detail = french->get<std::string>();
    return AnswerItem{std::move(text), std::move(detail)};
}

// A rate entry ("rate", or ending in "_rate") whose percent twin stands in the same record.
bool isRateWithPercentTwin(const Json& record, std::string_view key) {
    return key == "rate" ? record.contains("percent") : present_detail::hasPercentTwin(record, key);
}

AnswerItem compactItem(const Json& record, KeyWordings& wordings) {
    const std::optional<std::string_view> namingKey = nameKeyOf(record);
    std::string shown;
    for (const auto& [key, value] : record.items()) {
        if (isSkippable(value) || (namingKey && key == *namingKey) || isRateWithPercentTwin(record, key))
            continue;
        appendJoined(shown, " · ", wordings.scalar(key, value));
    }
    return AnswerItem{nameValueOf(record).value_or(std::string()),
                      shown.empty() ? std::nullopt : std::optional<std::string>(std::move(shown))};
}

std::string recordRowValue(std::string_view key, const Json& value, KeyWordings& wordings) {
    std::string text;
    if (value.is_object()) {
        for (const auto& [innerKey, inner] : value.items()) {
            if (isSkippable(inner))
                continue;
            const std::string& innerLabel = wordings.of(innerKey).label;
            const std::string innerValue = wordings.scalar(innerKey, inner);
            if (!text.empty())
                text.append(" · ");
            text.append(innerLabel).append(" ").append(innerValue);
        }
    } else if (value.is_array()) {
        for (const Json& element : value) {
            const std::string part = element.is_object() ? nameValueOf(element).value_or(std::string())
                                                         : humanizeValue(defaultText(element));
            if (!part.empty())
                appendJoined(text, ", ", part);
        }
    } else {
        text = wordings.scalar(key, value);
    }
    return text;
}

void renderRecordGroups(const Json& list, const std::string& label, AnswerBlocks& out) {
    KeyWordings wordings;
    std::size_t number = 0;
    for (const Json& record : list) {
        ++number;
        std::vector<AnswerRow> rows;
        rows.reserve(record.size());
        for (const auto& [key, value] : record.items()) {
            if (isSkippable(value) || isMetadataKey(key))
                continue;
            AnswerRow row{wordings.of(key).label, recordRowValue(key, value, wordings)};
            // Each record keeps its own seen rows: the rows already in this group.
            if (row.value.empty() || std::find(rows.begin(), rows.end(), row) != rows.end())
                continue;
            rows.push_back(std::move(row));
        }
        if (rows.empty())
            continue;
        std::optional<std::string> title = nameValueOf(record);
        if (!title)
            title = label + " " + std::to_string(number);
        out.emplace_back(RowsBlock{std::move(title), std::move(rows)});
    }
}

} // namespace

void renderList(std::string_view key, const Json& list, const std::string& label, SeenRows& seen, AnswerBlocks& out) {
    if (list.empty())
        return;
    const bool anyNested = std::any_of(list.begin(), list.end(), [](const Json& e) { return e.is_structured(); });
    if (!anyNested) {
        renderScalarList(key, list, label, seen, out);
        return;
    }
    if (!std::all_of(list.begin(), list.end(), [](const Json& e) { return e.is_object(); })) {
        ItemsBlock block{label, {}};
        for (const Json& element : list)
            block.items.push_back(AnswerItem{defaultText(element), std::nullopt});
        out.emplace_back(std::move(block));
        return;
    }
    if (std::all_of(list.begin(), list.end(), isHolidayItem)) {
        ItemsBlock block{label, {}};
        block.items.reserve(list.size());
        for (const Json& record : list)
            block.items.push_back(holidayItem(record));
        out.emplace_back(std::move(block));
        return;
    }
    if (std::all_of(list.begin(), list.end(), isCompactRecord)) {
        ItemsBlock block{label, {}};
        block.items.reserve(list.size());
        KeyWordings wordings;
        for (const Json& record : list)
            block.items.push_back(compactItem(record, wordings));
        out.emplace_back(std::move(block));
        return;
    }
    renderRecordGroups(list, label, out);
}

} // namespace core
