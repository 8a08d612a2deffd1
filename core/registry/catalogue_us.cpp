#include "core/registry/cataloguedata.h"

namespace core::catalogue_data {
// clang-format off
namespace {

using enum FieldType;

ServiceField optionalNumber(std::string key, std::string label, std::optional<std::string> help = std::nullopt) {
    return {.key = std::move(key), .label = std::move(label), .type = number, .help = std::move(help),
            .section = "Optional"};
}

std::vector<ServiceField> payrollFields() {
    return {
        {.key = "salary", .label = "Annual salary (USD)", .type = number, .placeholder = "78000",
         .help = "Send salary or gross per period, not both.", .section = "Pay"},
        {.key = "gross_per_period", .label = "Gross pay per period (USD)", .type = number, .placeholder = "3000",
         .section = "Pay"},
        {.key = "frequency", .label = "Pay frequency", .type = select, .defaultValue = "biweekly",
         .options = {{"Weekly", "weekly"}, {"Biweekly", "biweekly"}, {"Semi-monthly", "semimonthly"},
                     {"Monthly", "monthly"}, {"Quarterly", "quarterly"}, {"Semiannual", "semiannual"},
                     {"Annually", "annually"}, {"Daily", "daily"}},
         .section = "Pay"},
        {.key = "filing_status", .label = "Filing status", .type = select, .defaultValue = "single",
         .options = {{"Single (or married filing separately)", "single"}, {"Married filing jointly", "married"},
                     {"Head of household", "head_of_household"}},
         .section = "Pay"},
        {.key = "state", .label = "State", .type = select, .options = withNoChoice("Federal only", americanStates()),
         .help = "Adds that state's withholding, SUTA and state contributions; leave blank for federal tax only.",
         .section = "Pay"},
        optionalNumber("state_allowances", "State allowances / exemptions",
                       "Leave blank and the API uses its standard assumption of 1."),
        optionalNumber("state_extra_withholding", "Extra state withholding per period"),
        {.key = "ytd_wages", .label = "Year-to-date wages", .type = number, .placeholder = "0",
         .section = "Optional"},
        {.key = "wage_type", .label = "Wage type", .type = select, .defaultValue = "regular",
         .options = {{"Regular", "regular"}, {"Supplemental (bonus, commission)", "supplemental"}},
         .section = "Optional"},
        optionalNumber("dependents_amount", "Dependents amount (W-4 step 3)"),
        optionalNumber("other_income", "Other income (W-4 step 4a, annual)"),
        optionalNumber("deductions", "Deductions (W-4 step 4b, annual)"),
        optionalNumber("extra_withholding", "Extra federal withholding per period (W-4 step 4c)"),
        {.key = "allowances", .label = "Federal allowances (pre-2020 W-4)", .type = number, .placeholder = "0",
         .section = "Optional"},
        {.key = "step2_checked", .label = "W-4 step 2 checkbox (multiple jobs or spouse works)", .type = select,
         .options = {{"No", ""}, {"Yes", "true"}}, .section = "Optional"},
        {.key = "w4_version", .label = "W-4 version", .type = select,
         .options = {{"2020 or later", ""}, {"2019 or earlier", "2019"}}, .section = "Optional"},
        {.key = "nonresident_alien", .label = "Nonresident alien", .type = select,
         .options = {{"No", ""}, {"Yes", "true"}}, .section = "Optional"},
        {.key = "tax_year", .label = "Tax year", .type = select,
         .options = {{"Current year", ""}, {"2026", "2026"}}, .section = "Optional"},
        optionalNumber("state_rate_percent", "State rate override (%)",
                       "Arizona filers elect a rate from 0.5% to 3.5% in half-percent steps."),
        optionalNumber("suta_rate", "Employer SUTA rate (%)", "Your state-assigned unemployment rate, when you know it."),
        optionalNumber("local_rate_percent", "Local tax rate (%)"),
        {.key = "futa_state", .label = "FUTA state of employment", .type = select,
         .options = withNoChoice("Not specified", americanStates()),
         .help = "Drives the FUTA credit reduction for that state.", .section = "Optional"},
        optionalNumber("futa_credit_reduction_rate", "FUTA credit reduction rate (%)"),
        optionalNumber("ytd_supplemental_wages", "Year-to-date supplemental wages"),
    };
}

ServiceDef payroll() {
    return {
        .id = "us-payroll", .country = CountryCode::us, .title = "Federal and state payroll calculator",
        .name = "Payroll Calculator", .summary = "Federal and state tax, net and employer cost",
        .group = ServiceGroup::payroll, .kind = ServiceKind::payroll,
        .question = "What federal and state withholding, Social Security, Medicare, and unemployment tax apply to "
                    "this pay, and what is the net pay and employer cost?",
        .method = "GET", .path = "/us-payroll",
        .keywords = "wage salary take-home take home federal state withholding Social Security Medicare FUTA SUTA W-4",
        .fields = payrollFields(),
        .anyOfFields = {"salary", "gross_per_period"},
        .notBothFields = {"salary", "gross_per_period"},
    };
}

ServiceDef holidays() {
    return {
        .id = "us-holidays", .country = CountryCode::us, .title = "Federal holidays",
        .name = "Federal Holidays", .summary = "The 11 federal holidays and observed dates",
        .group = ServiceGroup::calendar, .kind = ServiceKind::holidays,
        .question = "What are the 11 United States federal holidays for this year, and on what dates are they "
                    "observed?",
        .method = "GET", .path = "/us-holidays",
        .keywords = "federal holiday days off calendar observed",
        .fields = {
            {.key = "year", .label = "Year", .type = select, .defaultValue = "2026", .options = holidayYears()},
        },
    };
}

ServiceDef businessDays() {
    return {
        .id = "us-business-days", .country = CountryCode::us, .title = "Business days",
        .name = "Business Days", .summary = "Check a date, add days, or count them",
        .group = ServiceGroup::calendar, .kind = ServiceKind::days,
        .question = "Is this date a business day on the federal calendar, what date is N business days later — or, "
                    "when you fill in the from and to dates, how many business days fall between them? Each run "
                    "answers one of the three.",
        .method = "GET", .path = "/us-business-days",
        .keywords = "working days count add days business day check federal",
        .fields = {
            {.key = "date", .label = "Date to check", .type = date},
            {.key = "add", .label = "Add this many business days", .type = number, .placeholder = "5"},
            {.key = "from", .label = "Count from", .type = date},
            {.key = "to", .label = "Count to", .type = date},
        },
        .dateOrRange = true,
    };
}

ServiceDef postalCode() {
    return {
        .id = "us-postal-code", .country = CountryCode::us, .title = "ZIP code intelligence",
        .name = "ZIP Code Lookup", .summary = "Place, county and state behind a ZIP",
        .group = ServiceGroup::addresses, .kind = ServiceKind::postal,
        .question = "What place, state, county, and coordinates sit behind this five-digit ZIP code?",
        .method = "GET", .path = "/us-postal-code",
        .keywords = "ZIP code place county state lookup",
        .fields = {
            {.key = "zip", .label = "ZIP code", .type = text, .required = true, .placeholder = "90210"},
        },
    };
}

ServiceDef businessNumber() {
    return {
        .id = "us-business-number", .country = CountryCode::us, .title = "EIN validation",
        .name = "EIN Check", .summary = "Format and issuing office only. There is no public EIN register.",
        .group = ServiceGroup::business, .kind = ServiceKind::business,
        .question = "Is this employer identification number well formed, and which IRS campus issued its prefix? "
                    "(There is no public EIN register — the answer reports format and prefix only.)",
        .method = "GET", .path = "/us-business-number",
        .keywords = "EIN employer identification number IRS format prefix validate",
        .fields = {
            {.key = "ein", .label = "EIN", .type = text, .required = true, .placeholder = "12-3456789"},
        },
    };
}

ServiceDef salesTax() {
    return {
        .id = "us-sales-tax", .country = CountryCode::us, .title = "Sales tax rates",
        .name = "Sales Tax Rates", .summary = "Combined destination rate for a ZIP",
        .group = ServiceGroup::salesTax, .kind = ServiceKind::tax,
        .question = "What is the combined destination sales tax rate for this ZIP code in the Streamlined member "
                    "states, split into state, county, city, and district parts — and the tax on an amount?",
        .method = "GET", .path = "/us-sales-tax",
        .keywords = "sales tax rate ZIP combined destination Streamlined",
        .fields = {
            {.key = "zip", .label = "ZIP code", .type = text, .required = true, .placeholder = "98101"},
            {.key = "plus4", .label = "Plus-4 (when a ZIP spans more than one rate)", .type = text,
             .placeholder = "4698"},
            {.key = "amount", .label = "Amount to tax (optional)", .type = number, .placeholder = "100"},
        },
    };
}

} // namespace

std::vector<ServiceDef> americanServices() {
    return {payroll(), holidays(), businessDays(), postalCode(), businessNumber(), salesTax()};
}

// clang-format on
} // namespace core::catalogue_data
