// Holiday rules checked against published calendars of 2024–2028.

#include "backend/services/calendar/business.h"
#include "backend/services/calendar/rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace backend::calendar;

namespace {

struct Expected {
    const char* name;
    const char* date;
    const char* observed; // nullptr: kept on its date
};

const Holiday* findHoliday(const std::vector<Holiday>& holidays, const std::string& name) {
    for (const Holiday& holiday : holidays)
        if (holiday.nameEn == name)
            return &holiday;
    return nullptr;
}

void expectHolidays(const std::vector<Holiday>& holidays, std::initializer_list<Expected> expected) {
    for (const Expected& e : expected) {
        const Holiday* holiday = findHoliday(holidays, e.name);
        ASSERT_NE(holiday, nullptr) << e.name;
        EXPECT_EQ(isoDate(holiday->date), e.date) << e.name;
        EXPECT_EQ(holiday->observed ? isoDate(*holiday->observed) : std::string(), e.observed ? e.observed : "")
            << e.name;
    }
}

} // namespace

TEST(CalendarDates, EasterSundayMatchesPublishedDates) {
    EXPECT_EQ(isoDate(easterSunday(2024)), "2024-03-31");
    EXPECT_EQ(isoDate(easterSunday(2025)), "2025-04-20");
    EXPECT_EQ(isoDate(easterSunday(2026)), "2026-04-05");
    EXPECT_EQ(isoDate(easterSunday(2027)), "2027-03-28");
    EXPECT_EQ(isoDate(easterSunday(2028)), "2028-04-16");
}

TEST(CalendarDates, ParseIsoDateAcceptsOnlyRealStrictDates) {
    EXPECT_TRUE(parseIsoDate("2028-02-29"));
    for (const char* bad : {"2027-02-29", "2026-04-31", "2026-13-01", "2026-7-1", "2026/07/01", "20260701",
                            " 2026-07-01", "2026-07-01T00:00", "2026-00-10", "abcd-ef-gh"})
        EXPECT_FALSE(parseIsoDate(bad)) << bad;
}

TEST(CanadaHolidays, FederalListsOfTwoYears) {
    const auto y2026 = canadaHolidays(2026, "");
    EXPECT_EQ(y2026.size(), 10u);
    expectHolidays(y2026, {{"Good Friday", "2026-04-03", nullptr},
                           {"Victoria Day", "2026-05-18", nullptr},
                           {"Canada Day", "2026-07-01", nullptr},
                           {"Thanksgiving", "2026-10-12", nullptr},
                           {"Boxing Day", "2026-12-26", "2026-12-28"}});

    const auto y2027 = canadaHolidays(2027, "");
    expectHolidays(y2027, {{"Canada Day", "2027-07-01", nullptr},
                           {"Christmas Day", "2027-12-25", "2027-12-27"},
                           {"Boxing Day", "2027-12-26", "2027-12-28"}});

    const auto y2028 = canadaHolidays(2028, "");
    expectHolidays(y2028, {{"New Year's Day", "2028-01-01", "2028-01-03"},
                           {"Canada Day", "2028-07-01", "2028-07-03"},
                           {"National Day for Truth and Reconciliation", "2028-09-30", "2028-10-02"},
                           {"Remembrance Day", "2028-11-11", "2028-11-13"}});
    EXPECT_EQ(findHoliday(y2028, "Victoria Day")->nameFr, "Fête de la Reine");
}

TEST(CanadaHolidays, ProvincialListsFollowEachProvincesLaw) {
    struct Case {
        const char* province;
        std::size_t count;
    };
    for (const Case& c :
         {Case{"AB", 9}, Case{"BC", 11}, Case{"MB", 9}, Case{"NB", 8}, Case{"NL", 6}, Case{"NS", 7}, Case{"NT", 11},
          Case{"NU", 11}, Case{"ON", 9}, Case{"PE", 8}, Case{"QC", 8}, Case{"SK", 10}, Case{"YT", 11}})
        EXPECT_EQ(canadaHolidays(2026, c.province).size(), c.count) << c.province;

    expectHolidays(canadaHolidays(2026, "ON"),
                   {{"Family Day", "2026-02-16", nullptr}, {"Boxing Day", "2026-12-26", "2026-12-28"}});
    expectHolidays(canadaHolidays(2026, "BC"), {{"British Columbia Day", "2026-08-03", nullptr}});
    expectHolidays(canadaHolidays(2027, "QC"), {{"National Patriots' Day", "2027-05-24", nullptr}});
    expectHolidays(canadaHolidays(2027, "YT"), {{"Discovery Day", "2027-08-16", nullptr}});
    // Ontario has no Remembrance Day; Quebec has no Victoria Day.
    EXPECT_EQ(findHoliday(canadaHolidays(2026, "ON"), "Remembrance Day"), nullptr);
    EXPECT_EQ(findHoliday(canadaHolidays(2026, "QC"), "Victoria Day"), nullptr);
}

TEST(CanadaHolidays, OnlyASundayMovesWhereTheLawSaysSo) {
    // A Saturday June 24 or July 1 stays put in Quebec; a Sunday one moves to the Monday.
    expectHolidays(canadaHolidays(2028, "QC"),
                   {{"Fête nationale du Québec", "2028-06-24", nullptr}, {"Canada Day", "2028-07-01", nullptr}});
    expectHolidays(canadaHolidays(2029, "QC"), {{"Fête nationale du Québec", "2029-06-24", "2029-06-25"},
                                                {"Canada Day", "2029-07-01", "2029-07-02"}});
    expectHolidays(canadaHolidays(2028, "SK"), {{"Canada Day", "2028-07-01", "2028-07-03"}});
}

TEST(AustraliaHolidays, NationalListAndStateDays) {
    const auto national = australiaHolidays(2026, "");
    EXPECT_EQ(national.size(), 7u);
    expectHolidays(national, {{"Australia Day", "2026-01-26", nullptr},
                              {"Good Friday", "2026-04-03", nullptr},
                              {"Easter Monday", "2026-04-06", nullptr},
                              {"Anzac Day", "2026-04-25", nullptr},
                              {"Boxing Day", "2026-12-26", "2026-12-28"}});

    expectHolidays(australiaHolidays(2026, "NSW"), {{"King's Birthday", "2026-06-08", nullptr},
                                                    {"Anzac Day", "2026-04-25", "2026-04-27"},
                                                    {"Labour Day", "2026-10-05", nullptr},
                                                    {"Easter Saturday", "2026-04-04", nullptr}});
    expectHolidays(australiaHolidays(2026, "VIC"), {{"Melbourne Cup Day", "2026-11-03", nullptr},
                                                    {"Labour Day", "2026-03-09", nullptr},
                                                    {"Anzac Day", "2026-04-25", nullptr}});
    expectHolidays(australiaHolidays(2026, "QLD"), {{"Anzac Day", "2026-04-25", nullptr},
                                                    {"King's Birthday", "2026-10-05", nullptr},
                                                    {"Labour Day", "2026-05-04", nullptr}});
    expectHolidays(australiaHolidays(2026, "SA"), {{"Proclamation Day (Boxing Day)", "2026-12-26", "2026-12-28"},
                                                   {"Adelaide Cup Day", "2026-03-09", nullptr}});
}

TEST(AustraliaHolidays, WeekendSubstitutesPerState) {
    expectHolidays(australiaHolidays(2025, "TAS"), {{"Australia Day", "2025-01-26", "2025-01-27"}});
    expectHolidays(australiaHolidays(2027, "WA"), {{"Anzac Day", "2027-04-25", "2027-04-26"},
                                                   {"Western Australia Day", "2027-06-07", nullptr},
                                                   {"Christmas Day", "2027-12-25", "2027-12-27"},
                                                   {"Boxing Day", "2027-12-26", "2027-12-28"}});
    expectHolidays(australiaHolidays(2027, "QLD"), {{"Anzac Day", "2027-04-25", "2027-04-26"}});
    expectHolidays(australiaHolidays(2027, "SA"), {{"Anzac Day", "2027-04-25", nullptr}});
    expectHolidays(australiaHolidays(2028, "ACT"),
                   {{"New Year's Day", "2028-01-01", "2028-01-03"}, {"Reconciliation Day", "2028-05-29", nullptr}});
    // Western Australia's King's Birthday is proclaimed: the 23rd in 2024, the last Monday otherwise.
    expectHolidays(australiaHolidays(2024, "WA"), {{"King's Birthday", "2024-09-23", nullptr}});
    expectHolidays(australiaHolidays(2025, "WA"), {{"King's Birthday", "2025-09-29", nullptr}});
}

TEST(UnitedStatesHolidays, ElevenFederalHolidaysWithObservedDates) {
    const auto y2026 = usFederalHolidays(2026);
    EXPECT_EQ(y2026.size(), 11u);
    expectHolidays(y2026, {{"Birthday of Martin Luther King, Jr.", "2026-01-19", nullptr},
                           {"Memorial Day", "2026-05-25", nullptr},
                           {"Independence Day", "2026-07-04", "2026-07-03"},
                           {"Thanksgiving Day", "2026-11-26", nullptr}});
    expectHolidays(usFederalHolidays(2027), {{"Juneteenth National Independence Day", "2027-06-19", "2027-06-18"},
                                             {"Independence Day", "2027-07-04", "2027-07-05"},
                                             {"Christmas Day", "2027-12-25", "2027-12-24"}});
    expectHolidays(usFederalHolidays(2028),
                   {{"New Year's Day", "2028-01-01", "2027-12-31"}, {"Veterans Day", "2028-11-11", "2028-11-10"}});
}

TEST(BusinessCalendar, ObservedDaysAreNotBusinessDays) {
    const BusinessCalendar us(usFederalHolidays);
    const Date newYearObserved = *parseIsoDate("2027-12-31");
    EXPECT_FALSE(us.isBusinessDay(newYearObserved)); // belongs to the 2028 list
    EXPECT_EQ(us.holidayOn(newYearObserved), "New Year's Day (observed)");
    EXPECT_EQ(us.holidayOn(*parseIsoDate("2026-11-26")), "Thanksgiving Day");
    EXPECT_EQ(us.holidayOn(*parseIsoDate("2026-11-27")), std::nullopt);

    const BusinessCalendar nsw([](int year) { return australiaHolidays(year, "NSW"); });
    const BusinessCalendar vic([](int year) { return australiaHolidays(year, "VIC"); });
    EXPECT_FALSE(nsw.isBusinessDay(*parseIsoDate("2026-04-27")));
    EXPECT_TRUE(vic.isBusinessDay(*parseIsoDate("2026-04-27")));
}

TEST(BusinessCalendar, AddStepsOverWeekendsAndHolidays) {
    const BusinessCalendar us(usFederalHolidays);
    const Date wednesday = *parseIsoDate("2026-11-25");
    EXPECT_EQ(isoDate(us.addBusinessDays(wednesday, 1)), "2026-11-27");
    EXPECT_EQ(isoDate(us.addBusinessDays(wednesday, 3)), "2026-12-01");
    EXPECT_EQ(isoDate(us.addBusinessDays(*parseIsoDate("2026-11-27"), -1)), "2026-11-25");
    EXPECT_EQ(isoDate(us.addBusinessDays(wednesday, 0)), "2026-11-25");
    EXPECT_EQ(isoDate(us.addBusinessDays(*parseIsoDate("2026-11-28"), 0)), "2026-11-30");

    const BusinessCalendar federal([](int year) { return canadaHolidays(year, ""); });
    // Christmas 2027 on Saturday, Boxing Day on Sunday: both observed Monday and Tuesday.
    EXPECT_EQ(isoDate(federal.nextBusinessDay(*parseIsoDate("2027-12-24"))), "2027-12-29");
    EXPECT_EQ(isoDate(federal.nextBusinessDay(*parseIsoDate("2028-12-29"))), "2029-01-02");
}
