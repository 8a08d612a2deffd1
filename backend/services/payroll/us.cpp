#include "us.h"

#include "us_state.h"

#include <algorithm>

namespace backend::payroll {

namespace {

const std::vector<std::pair<std::string, int>> kFrequencies{{"weekly", 52},  {"biweekly", 26}, {"semimonthly", 24},
                                                            {"monthly", 12}, {"quarterly", 4}, {"semiannual", 2},
                                                            {"annually", 1}, {"daily", 260}};
const std::vector<std::string> kFilingStatuses{"single", "married", "head_of_household"};

struct UsRun {
    const UsYearRates* rates = nullptr;
    std::string frequency;
    int periods = 26;
    UsW4 w4;
    bool supplemental = false;
    double ytdWages = 0;
    double ytdSupplemental = 0;
    UsStateInput state;
    std::optional<double> localPercent;
    std::optional<double> sutaPercent;
    std::optional<std::string> futaState;
    std::optional<double> creditReductionPercent;
    std::vector<std::string> notes;
};

const UsYearRates* chooseYear(const ParamReader& in, std::vector<std::string>& notes) {
    std::vector<std::string> years;
    for (int year : usRateYears())
        years.push_back(std::to_string(year));
    if (const auto year = in.choice("tax_year", years))
        return usRatesFor(std::stoi(*year));
    const int current = today().year;
    if (const UsYearRates* rates = usRatesFor(current))
        return rates;
    const std::string fallback = current > std::stoi(years.back()) ? years.back() : years.front();
    notes.push_back("There are no " + std::to_string(current) + " tables here, so the " + fallback +
                    " figures are used.");
    return usRatesFor(std::stoi(fallback));
}

UsRun readRun(const ParamReader& in) {
    UsRun run;
    run.rates = chooseYear(in, run.notes);
    std::vector<std::string> names;
    for (const auto& [name, periods] : kFrequencies)
        names.push_back(name);
    run.frequency = in.choice("frequency", names).value_or("biweekly");
    run.periods = std::find_if(kFrequencies.begin(), kFrequencies.end(), [&](const auto& f) {
                      return f.first == run.frequency;
                  })->second;
    run.w4.filingStatus = in.choice("filing_status", kFilingStatuses).value_or("single");
    run.w4.pre2020 = in.choice("w4_version", {"2019", "2020"}).value_or("2020") == "2019";
    run.w4.step2 = in.flag("step2_checked").value_or(false);
    run.w4.nonresidentAlien = in.flag("nonresident_alien").value_or(false);
    run.w4.dependentsAmount = in.amount("dependents_amount").value_or(0);
    run.w4.otherIncome = in.amount("other_income").value_or(0);
    run.w4.deductions = in.amount("deductions").value_or(0);
    run.w4.extraWithholding = in.amount("extra_withholding").value_or(0);
    run.w4.allowances = in.count("allowances", 0, 99).value_or(0);
    if (!run.w4.pre2020 && run.w4.allowances > 0)
        run.notes.push_back("Federal allowances count only on a 2019 or earlier Form W-4, so they are not used.");
    if (run.w4.pre2020 &&
        (run.w4.step2 || run.w4.dependentsAmount > 0 || run.w4.otherIncome > 0 || run.w4.deductions > 0))
        run.notes.push_back(
            "Steps 2 to 4b belong to the 2020 or later Form W-4 and are not used with a 2019 or earlier one.");
    run.supplemental = in.choice("wage_type", {"regular", "supplemental"}).value_or("regular") == "supplemental";
    run.ytdWages = in.amount("ytd_wages").value_or(0);
    run.ytdSupplemental = in.amount("ytd_supplemental_wages").value_or(0);
    run.state.filingStatus = run.w4.filingStatus;
    run.state.allowances = in.count("state_allowances", 0, 99).value_or(1);
    run.state.extraWithholding = in.amount("state_extra_withholding").value_or(0);
    run.state.ratePercent = in.percent("state_rate_percent", 20);
    if (const auto code = in.choice("state", usStateCodes())) {
        run.state.rules = usStateRules(*code);
        if (run.state.ratePercent)
            checkStateRatePercent(*run.state.rules, *run.state.ratePercent);
    }
    run.localPercent = in.percent("local_rate_percent", 10);
    run.sutaPercent = in.percent("suta_rate", 20);
    run.futaState = in.choice("futa_state", usStateCodes());
    run.creditReductionPercent = in.percent("futa_credit_reduction_rate", 5.4);
    return run;
}

double creditReduction(const UsRun& run, std::string& state) {
    state = run.futaState.value_or(run.state.rules ? run.state.rules->code : "");
    if (run.creditReductionPercent)
        return *run.creditReductionPercent;
    const auto it = run.rates->futaCreditReduction.find(state);
    return it == run.rates->futaCreditReduction.end() ? 0.0 : it->second;
}

/** @brief Every amount of one pay (or of the year when `periods` is 1 and nothing came before). */
struct UsPay {
    double gross = 0;
    double federal = 0;
    double socialSecurity = 0;
    double medicare = 0;
    double additionalMedicare = 0;
    double stateTax = 0;
    double localTax = 0;
    std::vector<std::pair<std::string, double>> contributions;
    double futa = 0;
    double suta = 0;

    [[nodiscard]] double employeeTotal() const {
        double total = federal + socialSecurity + medicare + additionalMedicare + stateTax + localTax;
        for (const auto& [key, amount] : contributions)
            total += amount;
        return roundCents(total);
    }
    [[nodiscard]] double employerTotal() const { return roundCents(socialSecurity + medicare + futa + suta); }
};

/** The wage-based taxes of a pay after `ytd` wages this year; income tax is filled in by the caller. */
UsPay wageTaxes(const UsRun& run, double gross, double ytd, int periods, double creditReductionPercent) {
    const UsYearRates& r = *run.rates;
    UsPay pay;
    pay.gross = roundCents(gross);
    const auto capped = [&](double base) { return std::min(gross, std::max(0.0, base - ytd)); };
    pay.socialSecurity = roundCents(r.socialSecurityRate * capped(r.socialSecurityWageBase));
    pay.medicare = roundCents(r.medicareRate * gross);
    pay.additionalMedicare =
        roundCents(r.additionalMedicareRate * std::max(0.0, ytd + gross - std::max(ytd, r.additionalMedicareFrom)));
    pay.futa = roundCents((r.futaNetRate + creditReductionPercent / 100) * capped(r.futaWageBase));
    if (run.state.rules) {
        const UsStateRules& state = *run.state.rules;
        pay.suta =
            roundCents(run.sutaPercent.value_or(state.sutaNewEmployerPercent) / 100 * capped(state.sutaWageBase));
        pay.contributions = usStateContributions(state, r.socialSecurityWageBase, gross, ytd, periods);
    }
    if (run.localPercent)
        pay.localTax = roundCents(gross * *run.localPercent / 100);
    return pay;
}

core::Json employeeContributions(const UsPay& pay) {
    core::Json out = core::Json::object();
    for (const auto& [key, amount] : pay.contributions)
        out[key] = amount;
    return out;
}

core::Json employerSection(const UsPay& pay) {
    core::Json out = core::Json::object();
    // Named apart from the employee's lines: equal amounts under equal labels would be shown once.
    out["employer_social_security_tax"] = pay.socialSecurity;
    out["employer_medicare_tax"] = pay.medicare;
    out["futa_tax"] = pay.futa;
    out["state_unemployment_tax"] = pay.suta;
    out["total_employer_taxes"] = pay.employerTotal();
    return out;
}

void putEmployeeLines(core::Json& out, const UsPay& pay) {
    out["net_pay"] = roundCents(pay.gross - pay.employeeTotal());
    out["gross"] = pay.gross;
    out["federal_income_tax"] = pay.federal;
    out["social_security_tax"] = pay.socialSecurity;
    out["medicare_tax"] = pay.medicare;
    out["additional_medicare_tax"] = pay.additionalMedicare;
    out["state_income_tax"] = pay.stateTax;
    if (pay.localTax > 0)
        out["local_income_tax"] = pay.localTax;
    if (!pay.contributions.empty())
        out["employee_contributions"] = employeeContributions(pay);
    out["total_employee_deductions"] = pay.employeeTotal();
}

} // namespace

core::Json usPayroll(const ServiceRequest& request) {
    const ParamReader in(request.params);
    UsRun run = readRun(in);
    const PayInput input = readPay(in);
    const UsYearRates& r = *run.rates;
    const double gross = input.perPeriod() ? *input.grossPerPeriod : *input.salary / run.periods;
    const double annualGross = gross * run.periods;
    std::string reductionState;
    const double reduction = creditReduction(run, reductionState);

    UsPay pay = wageTaxes(run, gross, run.ytdWages, run.periods, reduction);
    UsPay year = wageTaxes(run, annualGross, 0, 1, reduction);
    UsFederalWithholding federal;
    if (run.supplemental) {
        pay.federal = usSupplementalWithholding(r, gross, run.ytdSupplemental);
        year.federal = usSupplementalWithholding(r, annualGross, 0);
        federal.method = "Supplemental flat rate (22%; 37% above $1 million of supplemental wages this year)";
    } else {
        federal = usRegularWithholding(r, run.w4, gross, run.periods);
        pay.federal = federal.amount;
        year.federal = roundCents(federal.amount * run.periods);
    }
    UsStateWithholding state;
    if (run.state.rules) {
        state = usStateWithholding(run.state, gross, run.periods);
        pay.stateTax = state.amount;
        year.stateTax = roundCents(state.amount * run.periods);
    }

    core::Json answer = core::Json::object();
    putEmployeeLines(answer, pay);
    answer["employer"] = employerSection(pay);
    answer["employer_cost"] = roundCents(pay.gross + pay.employerTotal());
    answer["frequency"] = run.frequency;
    answer["pay_periods"] = run.periods;
    answer["filing_status"] = run.w4.filingStatus;
    if (run.state.rules)
        answer["state"] = run.state.rules->code;
    answer["tax_year"] = r.year;
    answer["wage_type"] = run.supplemental ? "supplemental" : "regular";
    answer["federal_withholding_method"] = federal.method;
    if (!run.supplemental)
        answer["adjusted_annual_wage"] = federal.adjustedAnnualWage;
    if (run.w4.nonresidentAlien)
        answer["nonresident_alien"] = true;
    if (run.state.rules) {
        answer["state_withholding_method"] = state.method;
        answer["suta_rate_percent"] = run.sutaPercent.value_or(run.state.rules->sutaNewEmployerPercent);
        answer["suta_wage_base"] = run.state.rules->sutaWageBase;
    }
    if (reduction > 0) {
        answer["credit_reduction_state"] = reductionState;
        answer["credit_reduction_rate"] = reduction;
    }
    answer["social_security_wage_base"] = r.socialSecurityWageBase;

    core::Json annual = core::Json::object();
    putEmployeeLines(annual, year);
    annual["employer_taxes"] = year.employerTotal();
    annual["employer_cost"] = roundCents(year.gross + year.employerTotal());
    answer["annual"] = annual;

    std::vector<std::string> assumptions{
        "Annual figures are a full year at this pay, with the year's wage bases applied from the start of the year.",
    };
    if (run.state.rules && !run.sutaPercent)
        assumptions.push_back("SUTA at the state's usual new-employer rate; send suta_rate for your assigned rate.");
    if (!run.state.rules)
        assumptions.push_back("Federal only: no state income tax, SUTA or state programs.");
    else
        assumptions.push_back(std::string("State figures come from the ") + kUsStateTableYear + " state table.");
    assumptions.insert(assumptions.end(), run.notes.begin(), run.notes.end());
    if (reduction > 0 && !run.creditReductionPercent && !r.futaCreditReductionNote.empty())
        assumptions.push_back(r.futaCreditReductionNote);
    if (run.w4.nonresidentAlien)
        assumptions.push_back(r.nonresidentNote);
    assumptions.insert(assumptions.end(), r.estimates.begin(), r.estimates.end());
    answer["assumptions"] = assumptions;
    answer["source"] = kSource;
    answer["rate_version"] = r.version;
    answer["effective_date"] = r.effectiveDate;
    return answer;
}

} // namespace backend::payroll
