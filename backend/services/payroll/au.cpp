#include "au.h"

#include "core/regions.h"

#include <algorithm>
#include <cmath>

namespace backend::payroll {

namespace {

const std::vector<std::string> kFrequencies{"weekly", "fortnightly", "monthly"};
const std::vector<std::string> kResidencies{"resident", "non-resident", "working-holiday"};
const std::vector<std::string> kThresholdChoices{"claimed", "not-claimed"};
const std::vector<std::string> kExemptions{"none", "full", "half"};
const std::vector<std::string> kMedicareCategories{"single", "family", "sapto"};
const std::vector<std::string> kStates = regionCodes(core::australianRegions());

struct AuRun {
    const AuYearRates* rates = nullptr;
    std::string frequencyName;
    AuFrequency frequency = AuFrequency::fortnightly;
    int periods = 26; // pays in this year, 53 or 27 with the extra pay
    std::string residency;
    bool thresholdClaimed = true;
    std::string exemption;
    bool help = false;
    bool noTfn = false;
    std::string medicareCategory;
    int dependants = 0;
    std::optional<std::string> state;
    bool extraPeriod = false;
    double workingHolidayWithheld = 0; // this year so far
    std::vector<std::string> notes;
};

int usualPeriods(AuFrequency frequency) {
    return frequency == AuFrequency::weekly ? 52 : frequency == AuFrequency::fortnightly ? 26 : 12;
}

/** The financial year that holds today, or the nearest one with tables. */
const AuYearRates* chooseYear(const ParamReader& in, std::vector<std::string>& notes) {
    const std::vector<std::string> years = auFinancialYears();
    if (const auto year = in.choice("financial_year", years))
        return auRatesFor(*year);
    const CivilDate now = today();
    const int start = now.month >= 7 ? now.year : now.year - 1;
    const std::string current = std::to_string(start) + "-" + std::to_string((start + 1) % 100);
    if (const AuYearRates* rates = auRatesFor(current))
        return rates;
    const std::string fallback = current > years.back() ? years.back() : years.front();
    notes.push_back("There are no " + current + " tables here, so the " + fallback + " figures are used.");
    return auRatesFor(fallback);
}

AuRun readRun(const ParamReader& in) {
    AuRun run;
    run.rates = chooseYear(in, run.notes);
    run.frequencyName = in.choice("frequency", kFrequencies).value_or("fortnightly");
    run.frequency = run.frequencyName == "weekly"    ? AuFrequency::weekly
                    : run.frequencyName == "monthly" ? AuFrequency::monthly
                                                     : AuFrequency::fortnightly;
    run.residency = in.choice("residency", kResidencies).value_or("resident");
    run.thresholdClaimed = in.choice("tax_free_threshold", kThresholdChoices).value_or("claimed") == "claimed";
    run.exemption = in.choice("medicare_exemption", kExemptions).value_or("none");
    run.help = in.flag("help_debt").value_or(false);
    run.noTfn = in.flag("no_tfn").value_or(false);
    run.medicareCategory = in.choice("medicare_category", kMedicareCategories).value_or("single");
    run.dependants = in.count("dependants", 0, 20).value_or(0);
    run.state = in.choice("state", kStates);
    run.extraPeriod = in.flag("extra_period_adjustment").value_or(false);
    run.workingHolidayWithheld = in.amount("whm_ytd").value_or(0);
    if (run.extraPeriod && run.frequency == AuFrequency::monthly)
        refuse("extra_period_adjustment applies to weekly or fortnightly pay only.");
    run.periods = usualPeriods(run.frequency) + (run.extraPeriod ? 1 : 0);
    return run;
}

/** @brief The scale a payee's declarations select, and how the answer names it. */
struct ScaleChoice {
    const AuScale* scale;
    std::string name;
};

ScaleChoice chooseScale(AuRun& run) {
    const AuYearRates& r = *run.rates;
    if (run.residency == "non-resident")
        return {&r.scale3, "Scale 3 (foreign resident)"};
    if (!run.thresholdClaimed) {
        if (run.exemption != "none")
            run.notes.push_back(
                "A Medicare exemption is built into the scales only with the tax-free threshold claimed.");
        return {&r.scale1, "Scale 1 (tax-free threshold not claimed)"};
    }
    if (run.exemption == "full")
        return {&r.scale5, "Scale 5 (full Medicare exemption)"};
    if (run.exemption == "half")
        return {&r.scale6, "Scale 6 (half Medicare exemption)"};
    return {&r.scale2, "Scale 2 (tax-free threshold claimed)"};
}

/** @brief PAYG withholding of one pay, with the way it was worked out. */
struct Withholding {
    double amount = 0;
    std::string method;
};

Withholding paygOfPay(AuRun& run, double gross, bool fromSalary) {
    const AuYearRates& r = *run.rates;
    if (run.noTfn) {
        const double rate = run.residency == "resident" ? r.noTfnResidentRate : r.noTfnForeignRate;
        return {std::floor(std::floor(gross + 1e-9) * rate + 1e-9),
                "No TFN: " + std::to_string(std::lround(rate * 100)) + "% of the pay"};
    }
    if (run.residency == "working-holiday") {
        if (fromSalary) {
            const double year = progressiveTax(gross * usualPeriods(run.frequency), r.workingHoliday);
            return {std::floor(year / usualPeriods(run.frequency) + 1e-9),
                    "Working holiday maker rates, the year spread evenly"};
        }
        const double before = auWorkingHolidayEarnings(r.workingHoliday, run.workingHolidayWithheld);
        return {auWorkingHolidayWithholding(r.workingHoliday, before, gross),
                "Working holiday maker rates on the year's earnings"};
    }
    const ScaleChoice scale = chooseScale(run);
    return {auScaleWithholding(*scale.scale, run.frequency, gross), scale.name};
}

double medicareThreshold(const AuRun& run) {
    const AuMedicareLevy& levy = run.rates->medicare;
    if (run.medicareCategory == "family")
        return levy.familyThreshold + levy.perDependant * run.dependants;
    if (run.medicareCategory == "sapto")
        return levy.seniorThreshold;
    return levy.singleThreshold;
}

double medicareEstimate(const AuRun& run, double annualIncome) {
    if (run.residency != "resident" || run.exemption == "full")
        return 0;
    const double levy = auMedicareLevy(run.rates->medicare, annualIncome, medicareThreshold(run));
    return roundCents(run.exemption == "half" ? levy / 2 : levy);
}

/** The extra a pay needs so that a year of 53 or 27 pays is not under-withheld (resident, scale 2). */
double extraPeriodWithholding(const AuRun& run, double gross, double payg) {
    const int pays = run.periods;
    const double shortfall = auResidentAnnualTax(*run.rates, gross * pays) - payg * pays;
    return roundDollars(std::max(0.0, shortfall / pays));
}

} // namespace

core::Json auPayroll(const ServiceRequest& request) {
    const ParamReader in(request.params);
    AuRun run = readRun(in);
    const PayInput pay = readPay(in);
    const AuYearRates& r = *run.rates;
    const int usual = usualPeriods(run.frequency);
    const double gross = roundCents(pay.perPeriod() ? *pay.grossPerPeriod : *pay.salary / usual);
    // A salary is the year's pay; only a 53rd or 27th pay adds to it.
    const double annualGross = roundCents(pay.perPeriod() || run.extraPeriod ? gross * run.periods : *pay.salary);

    Withholding payg = paygOfPay(run, gross, !pay.perPeriod());
    double extra = 0;
    if (run.extraPeriod) {
        const bool residentScale2 =
            !run.noTfn && run.residency == "resident" && run.thresholdClaimed && run.exemption == "none";
        if (residentScale2)
            extra = extraPeriodWithholding(run, gross, payg.amount);
        else
            run.notes.push_back("The extra-pay top-up is worked out for residents on scale 2 only.");
    }
    const double withheld = payg.amount + extra;
    const bool helpApplies = run.help && !run.noTfn && run.residency != "working-holiday";
    const double help = helpApplies ? auHelpWithholding(r.help, run.frequency, gross) : 0;

    const double otePay = in.amount("ote_per_period").value_or(gross);
    const double capLeft = std::max(0.0, r.maxContributionBaseQuarter - in.amount("ote_cap_period_ytd").value_or(0));
    const double superPay = roundCents(r.superGuaranteeRate * std::min(otePay, capLeft));
    const double oteYear =
        in.amount("ote_annual").value_or(in.has("ote_per_period") ? otePay * run.periods : annualGross);
    const double superYear = roundCents(r.superGuaranteeRate * std::min(oteYear, 4 * r.maxContributionBaseQuarter));
    const AuPayrollTax* payrollTax = run.state ? &r.payrollTax.at(*run.state) : nullptr;
    const double payrollTaxPay = payrollTax ? roundCents(payrollTax->rate * gross) : 0;
    const double medicareYear = medicareEstimate(run, annualGross);

    core::Json answer = core::Json::object();
    answer["net_pay"] = roundCents(gross - withheld - help);
    answer["gross"] = gross;
    answer["payg_withholding"] = withheld;
    if (run.extraPeriod)
        answer["extra_pay_withholding"] = extra;
    if (run.help)
        answer["help_debt"] = help;
    answer["medicare_levy_estimate"] = roundCents(medicareYear / run.periods);
    answer["super_guarantee"] = superPay;
    if (payrollTax)
        answer["payroll_tax"] = payrollTaxPay;
    answer["employer_cost"] = roundCents(gross + superPay + payrollTaxPay);
    answer["frequency"] = run.frequencyName;
    answer["pay_periods"] = run.periods;
    answer["financial_year"] = r.financialYear;
    answer["residency"] = run.residency;
    answer["withholding_method"] = payg.method;
    answer["super_guarantee_rate"] = r.superGuaranteeRate;
    if (payrollTax) {
        answer["state"] = *run.state;
        answer["payroll_tax_rate"] = payrollTax->rate;
        answer["payroll_tax_threshold"] = payrollTax->annualThreshold;
    }

    // A working holiday maker's year climbs through the rates; every other year is its pays added up.
    const bool workingHoliday = run.residency == "working-holiday" && !run.noTfn;
    const double paygYear =
        workingHoliday ? std::floor(progressiveTax(annualGross, r.workingHoliday) + 1e-9) : withheld * run.periods;
    core::Json annual = core::Json::object();
    annual["gross"] = annualGross;
    annual["payg_withholding"] = roundCents(paygYear);
    if (run.help)
        annual["help_debt"] = roundCents(help * run.periods);
    annual["net_pay"] = roundCents(annualGross - paygYear - help * run.periods);
    annual["medicare_levy_estimate"] = medicareYear;
    annual["super_guarantee"] = superYear;
    if (payrollTax)
        annual["payroll_tax"] = roundCents(payrollTax->rate * annualGross);
    annual["employer_cost"] = roundCents(annualGross + superYear + (payrollTax ? payrollTax->rate * annualGross : 0));
    answer["annual"] = annual;

    std::vector<std::string> assumptions{
        "PAYG withholding by the ATO Schedule 1 formulas (weekly y = a·x − b, fortnightly and monthly from the "
        "weekly equivalent); the Medicare levy is already inside the withholding, and its estimate is shown for "
        "the year's income alone.",
        "Super guarantee on ordinary time earnings, capped at the quarterly maximum contribution base.",
    };
    assumptions.push_back(workingHoliday ? "Annual figures are the working holiday maker rates on a year at this pay."
                                         : "Annual figures are this pay's withholding times the pays in the year.");
    if (payrollTax)
        assumptions.push_back(
            "Payroll tax assumes the employer's yearly Australian wages are above the state's threshold.");
    if (run.residency == "working-holiday" && pay.perPeriod() && !in.has("whm_ytd"))
        assumptions.push_back(
            "Working holiday maker withholding assumes this is the first pay of the year (no whm_ytd).");
    assumptions.insert(assumptions.end(), run.notes.begin(), run.notes.end());
    assumptions.insert(assumptions.end(), r.estimates.begin(), r.estimates.end());
    answer["assumptions"] = assumptions;
    answer["source"] = kSource;
    answer["rate_version"] = r.version;
    answer["effective_date"] = r.effectiveDate;
    return answer;
}

} // namespace backend::payroll
