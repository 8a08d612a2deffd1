#include "core/present/blocks.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(AnswerToPlainText, HeadlineWithSublineIsTwoLines) {
    EXPECT_EQ(answerToPlainText({HeadlineBlock{"Net pay per period", "$1,500.00", "Gross $2,000.00 per period"}}),
              "Net pay per period: $1,500.00\nGross $2,000.00 per period");
}

TEST(AnswerToPlainText, BlocksAreSeparatedByOneEmptyLineAndNothingTrails) {
    const AnswerBlocks blocks{
        HeadlineBlock{"Business days", "5", std::nullopt},
        RowsBlock{std::nullopt, {{"Province", "ON"}, {"Year", "2026"}}},
        ItemsBlock{"Holidays", {{"Wed, Jul 1, 2026 · Canada Day", "Fête du Canada"}}},
    };
    EXPECT_EQ(answerToPlainText(blocks), "Business days: 5\n"
                                         "\n"
                                         "Province: ON\n"
                                         "Year: 2026\n"
                                         "\n"
                                         "Holidays\n"
                                         "- Wed, Jul 1, 2026 · Canada Day (Fête du Canada)");
}

TEST(AnswerToPlainText, TitledRowsNotesAndItemsWithoutDetail) {
    const AnswerBlocks blocks{
        RowsBlock{"Annual", {{"Gross", "$52,000.00"}}},
        NoteBlock{"Explanation", "First line\nsecond line"},
        ItemsBlock{"Exclusions", {{"one", std::nullopt}, {"two", std::nullopt}}},
    };
    EXPECT_EQ(answerToPlainText(blocks), "Annual\nGross: $52,000.00\n\n"
                                         "Explanation\nFirst line\nsecond line\n\n"
                                         "Exclusions\n- one\n- two");
}

TEST(AnswerToPlainText, OnlyTrailingEmptyLinesAreRemoved) {
    EXPECT_EQ(answerToPlainText({}), "");
    // An empty title keeps its empty line inside the text; a text ending in a line break keeps it.
    EXPECT_EQ(answerToPlainText({RowsBlock{"", {{"A", "1"}}}, NoteBlock{"Note", "ends with a break\n"}}),
              "\nA: 1\n\nNote\nends with a break\n");
    EXPECT_EQ(answerToPlainText({ItemsBlock{"", {}}}), "");
}

TEST(HeadlineLine, FirstHeadlineAsLabelAndValue) {
    EXPECT_EQ(headlineLine({RowsBlock{std::nullopt, {{"A", "1"}}}, HeadlineBlock{"Verdict", "Valid", "sub"},
                            HeadlineBlock{"Second", "2", std::nullopt}}),
              "Verdict: Valid");
    EXPECT_EQ(headlineLine({RowsBlock{std::nullopt, {{"A", "1"}}}}), std::nullopt);
}

} // namespace
