#include "backend/services/service.h"
#include "business.h"
#include "params.h"

namespace backend {

namespace {

using namespace calendar;

core::Json canadaAnswer(const ServiceRequest& request) {
    const std::string province =
        regionParam(request.params, "province", core::canadianRegions(), "a Canadian province or territory", false);
    const BusinessCalendar calendar([province](int year) { return canadaHolidays(year, province); });
    core::Json region = core::Json::object();
    if (!province.empty())
        region["province"] = province;
    region["jurisdiction"] = province.empty() ? std::string("Federal (Canada Labour Code)")
                                              : std::string(core::regionName(core::canadianRegions(), province));
    return businessDaysAnswer(request.params, calendar, region);
}

core::Json australiaAnswer(const ServiceRequest& request) {
    const std::string state =
        regionParam(request.params, "state", core::australianRegions(), "an Australian state or territory", true);
    const BusinessCalendar calendar([state](int year) { return australiaHolidays(year, state); });
    const core::Json region = {{"state", state}, {"jurisdiction", core::regionName(core::australianRegions(), state)}};
    return businessDaysAnswer(request.params, calendar, region);
}

core::Json unitedStatesAnswer(const ServiceRequest& request) {
    const BusinessCalendar calendar(usFederalHolidays);
    const core::Json region = {{"jurisdiction", "United States federal (5 U.S.C. 6103)"}};
    return businessDaysAnswer(request.params, calendar, region);
}

} // namespace

void registerBusinessDayServices(ServiceTable& table) {
    table["business-days"] = canadaAnswer;
    table["au-business-days"] = australiaAnswer;
    table["us-business-days"] = unitedStatesAnswer;
}

} // namespace backend
