#include "core/forms/runrecord.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using core::Json;
using core::RunRecord;
using core::TextMap;

TEST(RunRecord, WritesKeysInOrderWithNullHeadline) {
    const RunRecord record{"ca-payroll", TextMap{{"province", "ON"}, {"salary", ""}}, std::nullopt, 1767639900123};
    EXPECT_EQ(
        record.toJson().dump(),
        R"({"service":"ca-payroll","values":{"province":"ON","salary":""},"headline":null,"ranAt":1767639900123})");
    EXPECT_EQ(RunRecord::fromJson(record.toJson()), record);

    const RunRecord withHeadline{"us-holidays", {}, "Next holiday: Mon, Jan 19, 2026", -5};
    EXPECT_EQ(withHeadline.toJson().dump(),
              R"({"service":"us-holidays","values":{},"headline":"Next holiday: Mon, Jan 19, 2026","ranAt":-5})");
    EXPECT_EQ(RunRecord::fromJson(withHeadline.toJson()), withHeadline);
}

TEST(RunRecord, ReadsTextFormsAndTruncatesRanAt) {
    const auto record = RunRecord::fromJson(Json::parse(
        R"({"ranAt":1700000000999.9,"values":{"salary":78000,"flag":true,"x":null,"y":2.0},"service":"ca-payroll",
            "headline":12})"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ranAtMs, 1700000000999);
    EXPECT_EQ(record->values, (TextMap{{"salary", "78000"}, {"flag", "true"}, {"x", "null"}, {"y", "2.0"}}));
    EXPECT_EQ(record->headline, "12");

    const auto negative = RunRecord::fromJson(Json::parse(R"({"service":"a","values":{},"ranAt":-1.9})"));
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->ranAtMs, -1) << "truncated towards zero";
    EXPECT_FALSE(negative->headline);
}

TEST(RunRecord, RejectsValuesWithoutTheRequiredShape) {
    for (const char* text :
         {R"([])", R"("x")", R"({"values":{},"ranAt":1})", R"({"service":1,"values":{},"ranAt":1})",
          R"({"service":"a","values":[],"ranAt":1})", R"({"service":"a","values":{}})",
          R"({"service":"a","values":{},"ranAt":"1"})", R"({"service":"a","values":{},"ranAt":null})"})
        EXPECT_FALSE(RunRecord::fromJson(Json::parse(text))) << text;
}

TEST(RunRecord, RanAtBeyondTheRangeFailsTheRead) {
    EXPECT_THROW((void)RunRecord::fromJson(Json::parse(R"({"service":"a","values":{},"ranAt":1e300})")),
                 std::out_of_range);
    EXPECT_THROW((void)RunRecord::fromJson(Json::parse(R"({"service":"a","values":{},"ranAt":18446744073709551615})")),
                 std::out_of_range);
}

TEST(TextMapJson, KeepsOrderBothWays) {
    const TextMap map{{"z", "1"}, {"a", "two"}};
    EXPECT_EQ(core::textMapToJson(map).dump(), R"({"z":"1","a":"two"})");
    EXPECT_EQ(core::textMapFromJson(core::textMapToJson(map)), map);
    EXPECT_THROW((void)core::textMapFromJson(Json::array()), std::invalid_argument);
}

} // namespace
