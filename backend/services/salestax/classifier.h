#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace backend::salestax {

/** @brief A phrase that points to a category, with its weight (1 a hint, 3 decisive). */
struct KeywordRule {
    std::string_view category;
    std::string_view phrase;
    int weight;
};

/** @brief The category a description scored best for, how sure that is, and the phrases behind it. */
struct Classification {
    std::string category;
    double confidence = 0;
    std::vector<std::string> matched;
};

/** Lower-case words of a text, apostrophes dropped and every other non-alphanumeric a space. */
[[nodiscard]] std::string normalizedWords(std::string_view text);
/** Whether the words contain the phrase as whole words (a plural "s"/"es" also matches). */
[[nodiscard]] bool containsPhrase(std::string_view words, std::string_view phrase);

/**
 * Scores every category by the summed weights of its phrases found in the description; the best
 * wins (ties go to the earlier rule). Confidence grows with the winning score and its lead over
 * the runner-up. No phrase found gives the fallback category at confidence 0.3.
 */
[[nodiscard]] Classification classify(std::string_view description, const std::vector<KeywordRule>& rules,
                                      std::string_view fallback);

} // namespace backend::salestax
