#include "core/present/headlinerules.h"

namespace core::headline_rules {
namespace {

// "Net … per year" when "annual" is an object with a number "net_pay".
void addYearlyNet(const Json& a, Subline& sub) {
    if (const Json* annual = member(a, "annual"))
        if (const Json* annualNet = numberAt(*annual, "net_pay"))
            sub.add("Net " + money(*annualNet) + " per year");
}

} // namespace

Headline caPayroll(const Json& a, Consumer& consume) {
    const Json* perPeriod = member(a, "per_period");
    const Json* net = perPeriod ? numberAt(*perPeriod, "net_pay") : nullptr;
    if (!net)
        return std::nullopt;
    consume.paths({"per_period.net_pay", "per_period.gross", "annual.net_pay"});
    Subline sub;
    if (const Json* gross = numberAt(*perPeriod, "gross"))
        sub.add("Gross " + money(*gross) + " per period");
    addYearlyNet(a, sub);
    return HeadlineBlock{"Net pay per period", money(*net), sub.take()};
}

Headline auPayroll(const Json& a, Consumer& consume) {
    const Json* net = numberAt(a, "net_pay");
    if (!net)
        return std::nullopt;
    consume.keys({"net_pay"});
    consume.paths({"annual.net_pay"});
    Subline sub;
    if (const Json* payg = numberAt(a, "payg_withholding"))
        sub.add("PAYG withholding " + money(*payg));
    addYearlyNet(a, sub);
    return HeadlineBlock{"Net pay per period", money(*net), sub.take()};
}

Headline usPayroll(const Json& a, Consumer& consume) {
    const Json* net = numberAt(a, "net_pay");
    if (!net)
        return std::nullopt;
    consume.keys({"net_pay", "total_employee_deductions", "employer_cost"});
    Subline sub;
    if (const Json* deductions = numberAt(a, "total_employee_deductions"))
        sub.add("Total deductions " + money(*deductions));
    if (const Json* cost = numberAt(a, "employer_cost"))
        sub.add("Employer cost " + money(*cost));
    return HeadlineBlock{"Net pay per period", money(*net), sub.take()};
}

} // namespace core::headline_rules
