#include "backend/services/service.h"
#include "params.h"
#include "rules.h"

namespace backend {

namespace {

using namespace calendar;

core::Json holidayRecords(const std::vector<Holiday>& holidays, bool withFrench) {
    core::Json list = core::Json::array();
    for (const Holiday& holiday : holidays) {
        core::Json record = {{"date", isoDate(holiday.date)}, {"name_en", holiday.nameEn}};
        if (withFrench)
            record["name_fr"] = holiday.nameFr;
        if (holiday.observed)
            record["observed"] = isoDate(*holiday.observed);
        list.push_back(std::move(record));
    }
    return list;
}

/** The weekdays on which weekend holidays are observed, listed on their own so they show as dates. */
core::Json observedDays(const std::vector<Holiday>& holidays) {
    core::Json list = core::Json::array();
    for (const Holiday& holiday : holidays)
        if (holiday.observed)
            list.push_back({{"date", isoDate(*holiday.observed)}, {"name_en", holiday.nameEn + " (observed)"}});
    return list;
}

core::Json canadaAnswer(const ServiceRequest& request) {
    const int year = yearParam(request.params);
    const std::string province =
        regionParam(request.params, "province", core::canadianRegions(), "a Canadian province or territory", false);
    const auto holidays = canadaHolidays(year, province);

    core::Json answer = core::Json::object();
    answer["statutory_count"] = holidays.size();
    answer["year"] = year;
    if (!province.empty())
        answer["province"] = province;
    answer["jurisdiction"] = province.empty() ? std::string("Federal (Canada Labour Code)")
                                              : std::string(core::regionName(core::canadianRegions(), province));
    answer["holidays"] = holidayRecords(holidays, true);
    answer["observed_days"] = observedDays(holidays);
    core::Json assumptions = {"A holiday on a weekend shows the weekday it is observed on where the jurisdiction "
                              "moves it; elsewhere an employee gets a substitute day off instead."};
    if (province == "QC")
        assumptions.push_back("Quebec employers may give Easter Monday instead of Good Friday.");
    if (province == "NS")
        assumptions.push_back("Remembrance Day is kept under Nova Scotia's Remembrance Day Act.");
    answer["assumptions"] = std::move(assumptions);
    answer["source"] = "Local development backend";
    return answer;
}

core::Json australiaAnswer(const ServiceRequest& request) {
    const int year = yearParam(request.params);
    const std::string state =
        regionParam(request.params, "state", core::australianRegions(), "an Australian state or territory", false);
    const auto holidays = australiaHolidays(year, state);

    core::Json answer = core::Json::object();
    answer["public_count"] = holidays.size();
    answer["year"] = year;
    if (!state.empty())
        answer["state"] = state;
    answer["jurisdiction"] = state.empty() ? std::string("National (every state and territory)")
                                           : std::string(core::regionName(core::australianRegions(), state));
    answer["holidays"] = holidayRecords(holidays, false);
    answer["observed_days"] = observedDays(holidays);
    core::Json assumptions = {"An observed date is the substitute or additional weekday the state keeps for a "
                              "holiday that falls on a weekend."};
    if (state.empty())
        assumptions.push_back("Anzac Day on a weekend moves in some states only; pick a state for its dates.");
    if (state == "VIC") {
        assumptions.push_back(
            "Melbourne Cup Day is for metropolitan Melbourne; councils elsewhere may pick another day.");
        assumptions.push_back("The AFL Grand Final eve is taken as the Friday before the last Saturday of September.");
    }
    if (state == "QLD")
        assumptions.push_back("The Royal Queensland Show day (Brisbane area only) is not listed.");
    if (state == "TAS")
        assumptions.push_back("Regional days (Royal Hobart Regatta, Recreation Day) are not listed.");
    answer["assumptions"] = std::move(assumptions);
    answer["source"] = "Local development backend";
    return answer;
}

core::Json unitedStatesAnswer(const ServiceRequest& request) {
    const int year = yearParam(request.params);
    const auto holidays = usFederalHolidays(year);

    core::Json answer = core::Json::object();
    answer["count"] = holidays.size();
    answer["year"] = year;
    answer["jurisdiction"] = "United States federal (5 U.S.C. 6103)";
    answer["holidays"] = holidayRecords(holidays, false);
    answer["observed_days"] = observedDays(holidays);
    answer["assumptions"] = {"A holiday on a Saturday is observed on the Friday before, one on a Sunday on the "
                             "Monday after, as for federal employees."};
    answer["source"] = "Local development backend";
    return answer;
}

} // namespace

void registerHolidayServices(ServiceTable& table) {
    table["holidays"] = canadaAnswer;
    table["au-holidays"] = australiaAnswer;
    table["us-holidays"] = unitedStatesAnswer;
}

} // namespace backend
