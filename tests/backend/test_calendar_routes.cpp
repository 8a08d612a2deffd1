// The holiday and business-day routes over real HTTP: main modes and refusals.

#include "backendfixture.h"

using backendtest::BackendFixture;
using backendtest::HttpReply;

namespace {

const core::Json* holidayNamed(const core::Json& answer, const std::string& name) {
    for (const auto& record : answer["holidays"])
        if (record["name_en"] == name)
            return &record;
    return nullptr;
}

} // namespace

class CalendarRoutes : public BackendFixture {};

TEST_F(CalendarRoutes, CanadianHolidaysFederalAndProvincial) {
    HttpReply reply = runService("holidays", {{"year", "2027"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["statutory_count"], 10);
    EXPECT_EQ(reply.json["year"], 2027);
    EXPECT_FALSE(reply.json.contains("province"));
    const core::Json* christmas = holidayNamed(reply.json, "Christmas Day");
    ASSERT_NE(christmas, nullptr);
    EXPECT_EQ((*christmas)["date"], "2027-12-25");
    EXPECT_EQ((*christmas)["name_fr"], "Noël");
    EXPECT_EQ((*christmas)["observed"], "2027-12-27");
    EXPECT_FALSE((*holidayNamed(reply.json, "Canada Day")).contains("observed"));
    EXPECT_EQ(reply.json["source"], "Local development backend");

    reply = runService("holidays", {{"year", "2026"}, {"province", "on"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["province"], "ON");
    EXPECT_EQ(reply.json["statutory_count"], 9);
    EXPECT_EQ((*holidayNamed(reply.json, "Victoria Day"))["date"], "2026-05-18");
}

TEST_F(CalendarRoutes, AustralianAndUnitedStatesHolidays) {
    HttpReply reply = runService("au-holidays", {{"year", "2026"}, {"state", "NSW"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["state"], "NSW");
    EXPECT_EQ(reply.json["public_count"], reply.json["holidays"].size());
    EXPECT_EQ((*holidayNamed(reply.json, "Easter Monday"))["date"], "2026-04-06");
    EXPECT_FALSE((*holidayNamed(reply.json, "Easter Monday")).contains("name_fr"));

    reply = runService("au-holidays", {{"year", "2026"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["public_count"], 7);

    reply = runService("us-holidays", {{"year", "2027"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["count"], 11);
    EXPECT_EQ((*holidayNamed(reply.json, "Juneteenth National Independence Day"))["observed"], "2027-06-18");
}

TEST_F(CalendarRoutes, HolidayYearDefaultsToTheClockAndIsChecked) {
    const HttpReply current = runService("us-holidays");
    // The clock's year is answered while it is a covered year, refused with a reason otherwise.
    if (current.status == 200)
        EXPECT_GE(current.json["year"].get<int>(), 2024);
    else
        EXPECT_EQ(current.status, 400);

    for (const char* bad : {"2029", "2023", "26", "20266", "two"}) {
        const HttpReply reply = runService("holidays", {{"year", bad}});
        EXPECT_EQ(reply.status, 400) << bad;
        EXPECT_NE(reply.json["error"].get<std::string>().find("year"), std::string::npos) << reply.body;
    }
    EXPECT_EQ(runService("holidays", {{"year", "2026"}, {"province", "ZZ"}}).status, 400);
    EXPECT_EQ(runService("au-holidays", {{"year", "2026"}, {"state", "ON"}}).status, 400);
}

TEST_F(CalendarRoutes, BusinessDayCheckMode) {
    HttpReply reply = runService("us-business-days", {{"date", "2027-12-31"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["is_business_day"], false);
    EXPECT_EQ(reply.json["holiday"], "New Year's Day (observed)");
    EXPECT_EQ(reply.json["next_business_day"], "2028-01-03");
    EXPECT_EQ(reply.json["previous_business_day"], "2027-12-30");

    reply = runService("business-days", {{"date", "2026-12-28"}, {"province", "ON"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["is_business_day"], false);
    EXPECT_EQ(reply.json["holiday"], "Boxing Day (observed)");
    EXPECT_EQ(reply.json["province"], "ON");

    reply = runService("au-business-days", {{"date", "2026-04-27"}, {"state", "VIC"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["is_business_day"], true);
    EXPECT_FALSE(reply.json.contains("holiday"));
}

TEST_F(CalendarRoutes, BusinessDayAddAndCountModes) {
    HttpReply reply = runService("us-business-days", {{"date", "2026-11-25"}, {"add", "1"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["result_date"], "2026-11-27");
    EXPECT_EQ(reply.json["add"], 1);

    reply = runService("au-business-days", {{"date", "2026-04-28"}, {"add", "-1"}, {"state", "NSW"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["result_date"], "2026-04-24"); // skips the Anzac Day Monday and the weekend

    reply = runService("business-days", {{"from", "2027-12-20"}, {"to", "2027-12-31"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["business_days"], 8); // 10 weekdays less the observed Christmas and Boxing Day
    EXPECT_EQ(reply.json["calendar_days"], 12);
    EXPECT_EQ(reply.json["holidays_in_range"].size(), 2u);

    reply = runService("us-business-days", {{"from", "2026-01-05"}, {"to", "2026-01-05"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["business_days"], 1); // both ends count
}

TEST_F(CalendarRoutes, BusinessDayRefusals) {
    struct Case {
        const char* route;
        core::Json params;
        const char* names;
    };
    const Case cases[] = {
        {"us-business-days", {{"date", "2026-02-30"}}, "date"},
        {"us-business-days", {{"date", "2026-2-3"}}, "date"},
        {"us-business-days", {{"date", "2029-01-02"}}, "date"},
        {"us-business-days", {{"date", "2026-03-02"}, {"add", "1.5"}}, "add"},
        {"us-business-days", {{"date", "2026-03-02"}, {"add", "1001"}}, "add"},
        {"us-business-days", {{"date", "2028-12-27"}, {"add", "5"}}, "add"},
        {"us-business-days", {{"from", "2026-03-10"}, {"to", "2026-03-01"}}, "from"},
        {"business-days", {{"from", "2026-03-10"}, {"to", "2030-03-01"}}, "to"},
        {"business-days", {{"date", "2026-03-02"}, {"province", "XX"}}, "province"},
        {"au-business-days", {{"date", "2026-03-02"}, {"state", "QC"}}, "state"},
    };
    for (const Case& c : cases) {
        const HttpReply reply = runService(c.route, c.params);
        EXPECT_EQ(reply.status, 400) << c.route << " " << c.params.dump();
        ASSERT_TRUE(reply.json.is_object()) << reply.body;
        EXPECT_EQ(reply.json["error"].get<std::string>().rfind(c.names, 0), 0u) << reply.body;
    }
}
