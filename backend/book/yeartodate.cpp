#include "yeartodate.h"

#include <map>

namespace backend::book {

namespace {

using namespace std::chrono;

// The employee record's opening keys that differ from the line's year-to-date keys.
const std::map<std::string, std::string> kOpeningKeyOf{
    {"cpp", "pension"},   {"qpp", "pension"}, {"cpp2", "pension2"},
    {"qpp2", "pension2"}, {"payg", "paygw"},  {"social_security", "ss"},
};

Cents lineFigure(const core::Json& line, const core::Json& period, const std::string& key) {
    if (key == "gross" || key == "net")
        return hundredthsAt(line, key.c_str());
    if (key == "pretax")
        return hundredthsAt(line, "pretax_deductions");
    if (key == "super")
        return hundredthsAt(child(period, "employer"), "superannuation");
    return hundredthsAt(period, key.c_str());
}

Cents ordinaryTimeOf(const core::Json& line) {
    const core::Json& inputs = child(line, "inputs");
    const Cents overtime = hundredthsAt(child(inputs, "hourly"), "overtime_pay");
    return hundredthsAt(line, "gross") - overtime - hundredthsAt(inputs, "tips") -
           hundredthsAt(inputs, "vacation_payout");
}

int quarterOf(const calendar::Date& date) {
    return (static_cast<int>(static_cast<unsigned>(date.month())) - 1) / 3;
}

bool sameQuarter(const calendar::Date& a, const calendar::Date& b) {
    return a.year() == b.year() && quarterOf(a) == quarterOf(b);
}

} // namespace

TaxYear taxYearOf(const std::string& country, const calendar::Date& payDate) {
    int start = calendar::yearOf(payDate);
    if (country != "au")
        return {std::to_string(start), calendar::makeDate(start, 1, 1), calendar::makeDate(start, 12, 31)};
    if (payDate.month() < July)
        --start;
    return {std::to_string(start), calendar::makeDate(start, 7, 1), calendar::makeDate(start + 1, 6, 30)};
}

std::vector<std::string> yearToDateKeys(const std::string& country, bool quebec) {
    if (country == "au")
        return {"gross", "payg", "super", "net"};
    if (country == "us")
        return {"gross",    "federal_tax",         "state_tax", "social_security",
                "medicare", "additional_medicare", "net",       "pretax"};
    if (quebec)
        return {"gross", "federal_tax", "provincial_tax", "qpp", "qpp2", "ei", "qpip", "net"};
    return {"gross", "federal_tax", "provincial_tax", "cpp", "cpp2", "ei", "net"};
}

Amounts lineYearToDate(const core::Json& line, const std::vector<std::string>& keys) {
    const core::Json& period = child(child(line, "result"), "period");
    Amounts out;
    for (const std::string& key : keys)
        out.emplace_back(key, lineFigure(line, period, key));
    return out;
}

YearToDate yearToDate(const core::Json& employee, const std::vector<std::string>& keys, const TaxYear& year,
                      const calendar::Date& payDate, const std::vector<const EarlierLine*>& earlier) {
    YearToDate ytd;
    const core::Json& opening = child(child(employee, "opening_ytd"), year.key.c_str());
    for (const std::string& key : keys) {
        const auto renamed = kOpeningKeyOf.find(key);
        ytd.before.emplace_back(
            key, hundredthsAt(opening, renamed == kOpeningKeyOf.end() ? key.c_str() : renamed->second.c_str()));
    }
    for (const EarlierLine* earlierLine : earlier) {
        const auto date = calendar::parseIsoDate(earlierLine->payDate);
        if (!date || sys_days{*date} < sys_days{year.first} || sys_days{*date} > sys_days{year.last})
            continue;
        const core::Json& line = earlierLine->line;
        ++ytd.earlierLines;
        for (const auto& [key, amount] : lineYearToDate(line, keys))
            addTo(ytd.before, key, amount);
        const core::Json& hourly = child(child(line, "inputs"), "hourly");
        ytd.regularHours += hundredthsAt(hourly, "regular_hours");
        ytd.overtimeHours += hundredthsAt(hourly, "overtime_hours");
        ytd.leaveHours += hundredthsAt(hourly, "leave_hours");
        if (sameQuarter(*date, payDate))
            ytd.ordinaryTimeThisQuarter += ordinaryTimeOf(line);
    }
    return ytd;
}

} // namespace backend::book
