#include "core/present/blocks.h"
#include "core/present/format.h"
#include "core/present/internal.h"
#include "core/present/render.h"
#include "core/text.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

constexpr std::size_t kNoteLength = 140;
constexpr std::array<std::string_view, 5> kProvincialTaxKeys{"gst", "pst", "hst", "qst", "rst"};

bool isZero(const Json& value) {
    return value.is_number() && value.get<double>() == 0;
}

bool isProvincialTaxKey(std::string_view key) {
    if (key.size() != 3)
        return false;
    const std::string lower = asciiLower(key);
    return std::find(kProvincialTaxKeys.begin(), kProvincialTaxKeys.end(), lower) != kProvincialTaxKeys.end();
}

using present_detail::hasPercentTwin;
using present_detail::isLongerThan;

} // namespace

void renderMap(const Json& object, std::string& path, const std::string* parentLabel, const ConsumedSets& consumed,
               SeenRows& seen, AnswerBlocks& out) {
    const bool isTopLevel = parentLabel == nullptr;
    const std::size_t rowsSlot = out.size();
    const std::size_t prefixLength = path.size();
    std::vector<AnswerRow> rows;

    for (const auto& [key, value] : object.items()) {
        if (!isTopLevel)
            path.push_back('.');
        path.append(key);
        const bool skip = (isTopLevel && consumed.keys.contains(key)) ||
                          (!consumed.paths.empty() && consumed.paths.contains(path)) || isMetadataKey(key) ||
                          isSkippable(value) || hasPercentTwin(object, key) ||
                          (isZero(value) && isProvincialTaxKey(key));
        if (!skip) {
            std::string rowLabel = humanizeLabel(key);
            if (value.is_object() || value.is_array()) {
                const std::string label = parentLabel ? *parentLabel + " — " + rowLabel : std::move(rowLabel);
                if (value.is_object()) {
                    SeenRows ownSeen;
                    renderMap(value, path, &label, consumed, isTopLevel ? seen : ownSeen, out);
                } else {
                    renderList(key, value, label, seen, out);
                }
            } else if (value.is_string() && isLongerThan(value.get_ref<const std::string&>(), kNoteLength)) {
                out.emplace_back(NoteBlock{std::move(rowLabel), value.get<std::string>()});
            } else {
                std::string rowValue = formatScalar(key, value);
                if (seen.insert(rowLabel, rowValue))
                    rows.push_back(AnswerRow{std::move(rowLabel), std::move(rowValue)});
            }
        }
        path.resize(prefixLength);
    }

    if (!rows.empty()) {
        RowsBlock block{parentLabel ? std::optional<std::string>(*parentLabel) : std::nullopt, std::move(rows)};
        out.emplace(out.begin() + std::ptrdiff_t(rowsSlot), std::move(block));
    }
}

AnswerBlocks buildAnswerBlocks(const ServiceDef& service, const Json& answer) {
    AnswerBlocks blocks;
    if (!answer.is_object())
        return blocks;
    // "usage" is a metadata key, so the walk never shows it and no headline rule reads it: the
    // answer can be walked as it is instead of through a copy without it.
    std::set<std::string> consumedKeys;
    std::set<std::string> consumedPaths;
    if (auto headline = extractHeadline(service, answer, consumedKeys, consumedPaths))
        blocks.emplace_back(std::move(*headline));
    std::string path;
    SeenRows seen;
    renderMap(answer, path, nullptr, ConsumedSets{consumedKeys, consumedPaths}, seen, blocks);
    return blocks;
}

} // namespace core
