#include "blockprinting.h"
#include "core/present/blocks.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// An identifier without a rule of its own: no headline unless "valid_format" or "valid" is given.
ServiceDef plainService() {
    ServiceDef service;
    service.id = "xx-plain";
    return service;
}

AnswerBlocks blocksOf(const char* answerJson) {
    return buildAnswerBlocks(plainService(), Json::parse(answerJson));
}

RowsBlock rows(std::optional<std::string> title, std::vector<AnswerRow> rows) {
    return RowsBlock{std::move(title), std::move(rows)};
}

ItemsBlock items(std::string title, std::vector<AnswerItem> items) {
    return ItemsBlock{std::move(title), std::move(items)};
}

TEST(AnswerBlocks, MetadataKeysNeverShowInAnyObject) {
    EXPECT_EQ(blocksOf(R"({"usage": {"balance": 5}, "source": "Local", "sources": ["a"], "country": "CA",
                          "jurisdiction": "ON", "jurisdiction_name": "Ontario",
                          "nested": {"source": "x", "country": "y", "amount": 1}})"),
              (AnswerBlocks{rows("Nested", {{"Amount", "$1.00"}})}));
}

TEST(AnswerBlocks, ZeroProvincialTaxesAreHiddenOnlyInObjects) {
    EXPECT_EQ(blocksOf(R"({"gst": 0, "pst": 0.0, "QST": 0, "hst": 13.0, "lines": [{"name": "Item", "gst": 0}]})"),
              (AnswerBlocks{rows(std::nullopt, {{"HST", "$13.00"}}), items("Lines", {{"Item", "$0.00"}})}));
}

TEST(AnswerBlocks, RateIsDroppedBesideItsPercentTwin) {
    EXPECT_EQ(blocksOf(R"({"gst_rate": 0.05, "gst_percent": 5, "pst_rate": 0.07})"),
              (AnswerBlocks{rows(std::nullopt, {{"GST percent", "5%"}, {"PST rate", "7%"}})}));
}

TEST(AnswerBlocks, RepeatedRowsAreDroppedAtTheTopLevelAndOneLevelBelow) {
    struct Case {
        const char* name;
        const char* answer;
        AnswerBlocks expected;
    };
    const Case cases[] = {
        {"top level first", R"({"total": 5, "summary": {"total": 5}})", {rows(std::nullopt, {{"Total", "$5.00"}})}},
        {"nested first", R"({"summary": {"total": 5}, "total": 5})", {rows("Summary", {{"Total", "$5.00"}})}},
        {"two levels apart",
         R"({"total": 5, "a": {"b": {"total": 5}}})",
         {rows(std::nullopt, {{"Total", "$5.00"}}), rows("A — B", {{"Total", "$5.00"}})}},
        {"siblings below the top share the set", R"({"a": {"x": 1}, "b": {"x": 1}})", {rows("A", {{"X", "1"}})}},
        {"grandchild has its own set",
         R"({"a": {"x": 1, "c": {"x": 1}}})",
         {rows("A", {{"X", "1"}}), rows("A — C", {{"X", "1"}})}},
        {"same label and value in one object",
         R"({"tax_amount": 5, "total_tax": 5})",
         {rows(std::nullopt, {{"Total tax", "$5.00"}})}},
        {"different values stay",
         R"({"total": 5, "summary": {"total": 6}})",
         {rows(std::nullopt, {{"Total", "$5.00"}}), rows("Summary", {{"Total", "$6.00"}})}},
        {"a scalar list repeating a row", R"({"Notes": "a", "notes": ["a"]})", {rows(std::nullopt, {{"Notes", "a"}})}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blocksOf(c.answer), c.expected) << c.name;
}

TEST(AnswerBlocks, TopLevelRowsComeBeforeNestedBlocks) {
    EXPECT_EQ(blocksOf(R"({"inner": {"x": 1}, "amount": 2, "note": "n"})"),
              (AnswerBlocks{rows(std::nullopt, {{"Amount", "$2.00"}, {"Note", "n"}}), rows("Inner", {{"X", "1"}})}));
}

TEST(AnswerBlocks, ObjectWhoseEntriesAreAllSkippedGivesNoBlock) {
    EXPECT_EQ(blocksOf(R"({"a": {"x": null, "source": "s", "y": "", "z": [], "w": {}}})"), AnswerBlocks{});
    EXPECT_EQ(blocksOf(R"({})"), AnswerBlocks{});
}

TEST(AnswerBlocks, AnswerThatIsNoObjectGivesNoBlocks) {
    EXPECT_EQ(blocksOf(R"([1, 2])"), AnswerBlocks{});
    EXPECT_EQ(blocksOf(R"(null)"), AnswerBlocks{});
}

TEST(AnswerBlocks, LongTextsBecomeNotesCountedInUtf16Units) {
    struct Case {
        std::string text;
        bool isNote;
    };
    std::string emoji70;
    for (int i = 0; i < 70; ++i)
        emoji70 += "😀";
    std::string accented140;
    for (int i = 0; i < 140; ++i)
        accented140 += "é";
    const Case cases[] = {
        {std::string(140, 'x'), false},
        {std::string(141, 'x'), true},
        {accented140, false},
        {accented140 + "é", true},
        {emoji70, false},
        {emoji70 + "a", true},
    };
    for (const auto& c : cases) {
        const AnswerBlocks blocks = buildAnswerBlocks(plainService(), Json{{"summary_text", c.text}});
        const AnswerBlocks expected = c.isNote ? AnswerBlocks{NoteBlock{"Summary text", c.text}}
                                               : AnswerBlocks{rows(std::nullopt, {{"Summary text", c.text}})};
        EXPECT_EQ(blocks, expected) << c.text.size() << " bytes";
    }
}

TEST(AnswerBlocks, ScalarListsBecomeOneRowOrItems) {
    const std::string sixty(60, 'x');
    const std::string sixtyOne(61, 'x');
    struct Case {
        Json answer;
        AnswerBlocks expected;
    };
    const Case cases[] = {
        {Json{{"notes", {"gst_free", "b", "c"}}}, {rows(std::nullopt, {{"Notes", "GST-free, b, c"}})}},
        {Json{{"values", {1, 2.0, true, nullptr}}}, {rows(std::nullopt, {{"Values", "1, 2.0, true, null"}})}},
        {Json{{"notes", {sixty, "b"}}}, {rows(std::nullopt, {{"Notes", sixty + ", b"}})}},
        {Json{{"notes", {sixtyOne, "b"}}}, {items("Notes", {{sixtyOne, std::nullopt}, {"b", std::nullopt}})}},
        {Json{{"exclusions", {"gst_free", "b"}}},
         {items("Exclusions", {{"gst_free", std::nullopt}, {"b", std::nullopt}})}},
        {Json{{"assumptions", Json::array({"one"})}}, {items("Assumptions", {{"one", std::nullopt}})}},
        {Json{{"outer", {{"notes", {"a", "b"}}}}}, {rows(std::nullopt, {{"Outer — Notes", "a, b"}})}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buildAnswerBlocks(plainService(), c.answer), c.expected) << c.answer.dump();
}

TEST(AnswerBlocks, ListsOfListsOrMixedElementsBecomeItems) {
    EXPECT_EQ(blocksOf(R"({"grid": [[1, 2], "x"], "mix": [{"a": 1}, 3]})"),
              (AnswerBlocks{items("Grid", {{"[1, 2]", std::nullopt}, {"x", std::nullopt}}),
                            items("Mix", {{"{a: 1}", std::nullopt}, {"3", std::nullopt}})}));
}

TEST(AnswerBlocks, HolidayRecordsBecomeDatedItems) {
    EXPECT_EQ(blocksOf(R"({"holidays": [
                  {"date": "2026-07-01", "name_en": "Canada Day", "name_fr": "Fête du Canada"},
                  {"date": "2026-12-25", "name_en": null, "name": "Christmas Day", "name_fr": ""},
                  {"date": 20260101, "name": "New Year's Day", "observed": "2026-01-02"}]})"),
              (AnswerBlocks{items("Holidays", {{"Wed, Jul 1, 2026 · Canada Day", "Fête du Canada"},
                                               {"Fri, Dec 25, 2026 · Christmas Day", std::nullopt},
                                               {"20260101 · New Year's Day", std::nullopt}})}));
}

TEST(AnswerBlocks, CompactRecordsBecomeItemsWithTheirShownValues) {
    EXPECT_EQ(blocksOf(R"({"suburbs": [
                  {"suburb": "bondi_beach", "postcode": "2026", "state": "NSW"},
                  {"suburb": "Tamarama", "postcode": 2026, "lat": null, "rate": 0.1, "percent": 10},
                  {"postcode": "2000", "country": "AU", "gst": 0},
                  {"lat": null}]})"),
              (AnswerBlocks{items("Suburbs", {{"Bondi beach", "2026 · NSW"},
                                              {"Tamarama", "2026 · 10"},
                                              {"", "2000 · AU · $0.00"},
                                              {"", std::nullopt}})}));
}

TEST(AnswerBlocks, NamingKeysFollowTheirOrderOfPreference) {
    // Each list holds one compact record; the item text is its display name.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"label": "", "name": "second", "title": "third"})", "Second"},
        {R"({"code": 42, "type": "standard_rated"})", "Standard rated"},
        {R"({"level": 3})", "3"},
        {R"({"name": null, "corporation_number": 1234567})", "1234567"},
        {R"({"title": "zero-rated"})", "Zero rated"},
        {R"({"suburb": "école_st_jean"})", "École_st_jean"}, // not code-like, only the first letter changes
    };
    for (const auto& [record, name] : cases) {
        const AnswerBlocks blocks =
            buildAnswerBlocks(plainService(), Json{{"records", Json::array({Json::parse(record)})}});
        ASSERT_EQ(blocks.size(), 1u) << record;
        const auto& list = std::get<ItemsBlock>(blocks[0]);
        EXPECT_EQ(list.items.at(0).text, name) << record;
    }
}

TEST(AnswerBlocks, RecordsThatAreNotCompactBecomeNumberedRowGroups) {
    Json records = Json::array();
    for (int i = 1; i <= 5; ++i)
        records.push_back({{"a", i}, {"b", i}, {"c", i}, {"d", i}, {"e", i}, {"f", i}});
    const AnswerBlocks blocks = buildAnswerBlocks(plainService(), Json{{"records", records}});
    ASSERT_EQ(blocks.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        const auto& group = std::get<RowsBlock>(blocks[std::size_t(i - 1)]);
        EXPECT_EQ(group.title, "Records " + std::to_string(i));
        EXPECT_EQ(group.rows.size(), 6u);
        EXPECT_EQ(group.rows.front(), (AnswerRow{"A", std::to_string(i)}));
    }
}

TEST(AnswerBlocks, RowGroupsWordNestedValuesAndKeepTheirOwnSeenRows) {
    EXPECT_EQ(blocksOf(R"({"total_tax": 5, "entities": [
                  {"name": "acme_corp", "status": "active", "total_tax": 5, "tax_amount": 5,
                   "gst": {"registered": true, "from": "2020-01-01", "note": null},
                   "business_names": [{"name": "Acme"}, "trading_as_x", "", {"x": 1}],
                   "source": "register", "empty": []},
                  {"other": null, "source": "s"},
                  {"abn": "51824753556", "details": {"a": 1}}]})"),
              (AnswerBlocks{rows(std::nullopt, {{"Total tax", "$5.00"}}),
                            rows("Acme corp", {{"Name", "Acme corp"},
                                               {"Status", "active"},
                                               {"Total tax", "$5.00"},
                                               {"GST", "Registered Yes · From Wed, Jan 1, 2020"},
                                               {"Business names", "Acme, Trading as x"}}),
                            rows("Entities 3", {{"ABN", "51824753556"}, {"Details", "A 1"}})}));
}

} // namespace
