#include "core/payroll/bookreply.h"
#include "core/payroll/money.h"
#include "core/payroll/record.h"

#include <gtest/gtest.h>

#include <stdexcept>

using core::Json;

namespace {

TEST(Money, WritesTheBooksAmounts) {
    const struct {
        double input;
        const char* expected;
    } cases[] = {
        {0, "$0.00"},
        {5, "$5.00"},
        {1000, "$1,000.00"},
        {1234.5, "$1,234.50"},
        {1234567.891, "$1,234,567.89"},
        {-5, "-$5.00"},
        {-0.001, "-$0.00"}, // the magnitude rounds to zero, the sign stays
        {-0.0, "$0.00"},
        {999.999, "$1,000.00"},
        {0.125, "$0.13"}, // an exact binary half goes up
        {100000, "$100,000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::money(c.input), c.expected) << c.input;
}

TEST(AsDouble, ReadsNumbersAndAbsence) {
    EXPECT_EQ(core::asDouble(Json()), 0.0);
    EXPECT_EQ(core::asDouble(Json(7)), 7.0);
    EXPECT_EQ(core::asDouble(Json(2.5)), 2.5);
    EXPECT_EQ(core::asDouble(core::member(Json{{"gross", 12}}, "net")), 0.0);
    EXPECT_THROW((void)core::asDouble(Json("12.50")), std::invalid_argument);
    EXPECT_THROW((void)core::asDouble(Json::object()), std::invalid_argument);
}

TEST(Record, ReadsMembersWithTheirFallbacks) {
    const Json business{{"name", "Maple"}, {"region", nullptr}, {"employee_count", 3}};
    EXPECT_EQ(core::textOf(business, "name"), "Maple");
    EXPECT_EQ(core::textOf(business, "region", "none"), "none");
    EXPECT_EQ(core::textOf(business, "employee_count"), "3");
    EXPECT_EQ(core::textOf(Json::array(), "name", "x"), "x");
    EXPECT_TRUE(core::member(business, "missing").is_null());
}

TEST(BookReply, ListsAndRecords) {
    EXPECT_TRUE(core::bookList(Json::object(), "runs").empty());
    EXPECT_EQ(core::bookList(Json{{"runs", {{{"id", "r1"}}}}}, "runs").size(), 1u);
    EXPECT_THROW((void)core::bookList(Json{{"runs", {1}}}, "runs"), std::invalid_argument);
    EXPECT_THROW((void)core::bookList(Json{{"runs", "r1"}}, "runs"), std::invalid_argument);
    EXPECT_THROW((void)core::bookRecord(Json::object(), "business"), std::invalid_argument);
    EXPECT_EQ(core::bookRecord(Json{{"business", {{"id", "b1"}}}}, "business").at("id"), "b1");
}

} // namespace
