#include "classifier.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace backend::salestax {

namespace {

constexpr double kFallbackConfidence = 0.3;

bool hasWordAt(std::string_view words, std::string_view candidate) {
    std::string padded(1, ' ');
    padded.append(candidate).push_back(' ');
    return words.find(padded) != std::string_view::npos;
}

} // namespace

std::string normalizedWords(std::string_view text) {
    std::string words = " ";
    for (const char raw : text) {
        const unsigned char c = static_cast<unsigned char>(raw);
        if (c == '\'')
            continue;
        if (std::isalnum(c))
            words += static_cast<char>(std::tolower(c));
        else if (words.back() != ' ')
            words += ' ';
    }
    if (words.back() != ' ')
        words += ' ';
    return words;
}

bool containsPhrase(std::string_view words, std::string_view phrase) {
    const std::string base(phrase);
    return hasWordAt(words, base) || hasWordAt(words, base + "s") || hasWordAt(words, base + "es");
}

Classification classify(std::string_view description, const std::vector<KeywordRule>& rules,
                        std::string_view fallback) {
    const std::string words = normalizedWords(description);
    std::vector<std::string> order;
    std::map<std::string, int> scores;
    std::map<std::string, std::vector<std::string>> matches;
    for (const KeywordRule& rule : rules) {
        if (!containsPhrase(words, rule.phrase))
            continue;
        const std::string category(rule.category);
        if (!scores.contains(category))
            order.push_back(category);
        scores[category] += rule.weight;
        matches[category].emplace_back(rule.phrase);
    }
    if (order.empty())
        return {std::string(fallback), kFallbackConfidence, {}};

    std::string best = order.front();
    for (const std::string& category : order)
        if (scores[category] > scores[best])
            best = category;
    int runnerUp = 0;
    for (const std::string& category : order)
        if (category != best)
            runnerUp = std::max(runnerUp, scores[category]);

    const double strength = std::min(1.0, scores[best] / 4.0);
    const double lead = static_cast<double>(scores[best] - runnerUp) / scores[best];
    const double confidence = 0.35 + 0.6 * strength * (0.5 + 0.5 * lead);
    return {best, std::round(confidence * 100) / 100, matches[best]};
}

} // namespace backend::salestax
