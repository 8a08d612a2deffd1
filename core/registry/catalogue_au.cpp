#include "core/registry/cataloguedata.h"

namespace core::catalogue_data {
// clang-format off
namespace {

using enum FieldType;

std::vector<ServiceField> payrollFields() {
    return {
        {.key = "salary", .label = "Annual salary (AUD)", .type = number, .placeholder = "78000",
         .help = "Send salary or gross per period, not both.", .section = "Pay"},
        {.key = "gross_per_period", .label = "Gross pay per period (AUD)", .type = number, .placeholder = "3000",
         .section = "Pay"},
        {.key = "frequency", .label = "Pay frequency", .type = select, .defaultValue = "fortnightly",
         .options = {{"Weekly", "weekly"}, {"Fortnightly", "fortnightly"}, {"Monthly", "monthly"}},
         .section = "Pay"},
        {.key = "financial_year", .label = "Financial year", .type = select,
         .options = {{"Current", ""}, {"2025-26", "2025-26"}, {"2026-27", "2026-27"}}, .section = "Pay"},
        {.key = "residency", .label = "Residency", .type = select, .defaultValue = "resident",
         .options = {{"Resident", "resident"}, {"Non-resident", "non-resident"},
                     {"Working holiday maker", "working-holiday"}},
         .section = "Pay"},
        {.key = "tax_free_threshold", .label = "Tax-free threshold", .type = select, .defaultValue = "claimed",
         .options = {{"Claimed", "claimed"}, {"Not claimed", "not-claimed"}}, .section = "Pay"},
        {.key = "medicare_exemption", .label = "Medicare exemption", .type = select, .defaultValue = "none",
         .options = {{"None", "none"}, {"Full", "full"}, {"Half", "half"}}, .section = "Optional"},
        {.key = "help_debt", .label = "HELP / study debt", .type = select,
         .options = {{"No", ""}, {"Yes", "true"}}, .section = "Optional"},
        {.key = "no_tfn", .label = "No tax file number provided", .type = select,
         .options = {{"No — TFN provided", ""}, {"Yes — no TFN", "true"}}, .section = "Optional"},
        {.key = "medicare_category", .label = "Medicare levy category", .type = select,
         .options = {{"Not specified", ""}, {"Single", "single"}, {"Family", "family"},
                     {"Seniors and pensioners (SAPTO)", "sapto"}},
         .help = "Used for the Medicare levy estimate.", .section = "Optional"},
        {.key = "dependants", .label = "Dependants (Medicare levy)", .type = number, .placeholder = "0",
         .section = "Optional"},
        {.key = "state", .label = "State (payroll tax)", .type = select,
         .options = withNoChoice("Not specified", australianStates()),
         .help = "Adds that state's payroll tax estimate for the employer.", .section = "Optional"},
        {.key = "ote_per_period", .label = "Ordinary time earnings per period (super)", .type = number,
         .help = "Super is calculated on OTE. Leave blank to use gross pay as the OTE basis.",
         .section = "Optional"},
        {.key = "ote_annual", .label = "Ordinary time earnings, annual (super)", .type = number,
         .section = "Optional"},
        {.key = "ote_cap_period_ytd", .label = "OTE already counted toward the quarterly cap this year",
         .type = number, .section = "Optional"},
        {.key = "extra_period_adjustment",
         .label = "This is the extra pay period of the year (53rd week / 27th fortnight)", .type = select,
         .options = {{"No", ""}, {"Yes", "true"}}, .section = "Optional"},
        {.key = "whm_ytd", .label = "Working holiday maker tax already withheld this year", .type = number,
         .section = "Optional"},
    };
}

ServiceDef payroll() {
    return {
        .id = "au-payroll", .country = CountryCode::au, .title = "Payroll calculator",
        .name = "Payroll Calculator", .summary = "PAYG, super and net pay for a salary",
        .group = ServiceGroup::payroll, .kind = ServiceKind::payroll,
        .question = "What PAYG withholding, HELP repayment, Medicare estimate, and super guarantee apply to this "
                    "Australian pay, and what does the employer pay in total?",
        .method = "GET", .path = "/au-payroll",
        .keywords = "wage salary take-home take home PAYG super superannuation withholding Medicare HELP",
        .fields = payrollFields(),
        .anyOfFields = {"salary", "gross_per_period"},
        .notBothFields = {"salary", "gross_per_period"},
    };
}

ServiceDef holidays() {
    return {
        .id = "au-holidays", .country = CountryCode::au, .title = "Public holidays",
        .name = "Public Holidays", .summary = "Public holidays by state or territory",
        .group = ServiceGroup::calendar, .kind = ServiceKind::holidays,
        .question = "What are the public holidays in this Australian state or territory for this year?",
        .method = "GET", .path = "/au-holidays",
        .keywords = "public holiday days off calendar long weekend",
        .fields = {
            {.key = "year", .label = "Year", .type = select, .defaultValue = "2026", .options = holidayYears()},
            {.key = "state", .label = "State", .type = select,
             .options = withNoChoice("National list", australianStates())},
        },
    };
}

ServiceDef businessDays() {
    return {
        .id = "au-business-days", .country = CountryCode::au, .title = "Business days",
        .name = "Business Days", .summary = "Check a date, add days, or count them",
        .group = ServiceGroup::calendar, .kind = ServiceKind::days,
        .question = "Is this date a business day in this state, what date is N business days later — or, when you "
                    "fill in the from and to dates, how many business days fall between them? Each run answers one "
                    "of the three.",
        .method = "GET", .path = "/au-business-days",
        .keywords = "working days count add days business day check",
        .fields = {
            {.key = "state", .label = "State", .type = select, .required = true,
             .options = withNoChoice("Choose a state", australianStates())},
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
        .id = "au-postal-code", .country = CountryCode::au, .title = "Postcode intelligence",
        .name = "Postcode Lookup", .summary = "Suburbs and state behind a postcode",
        .group = ServiceGroup::addresses, .kind = ServiceKind::postal,
        .question = "Which suburbs, state, coordinates, and time zone sit behind this postcode — or which postcode "
                    "serves this suburb?",
        .method = "GET", .path = "/au-postal-code",
        .keywords = "postcode suburb state area lookup",
        .fields = {
            {.key = "postcode", .label = "Postcode", .type = text, .placeholder = "2000"},
            {.key = "suburb", .label = "Or search by suburb", .type = text, .placeholder = "Sydney"},
        },
        .anyOfFields = {"postcode", "suburb"},
    };
}

ServiceDef businessNumber() {
    return {
        .id = "au-business-number", .country = CountryCode::au, .title = "ABN validation",
        .name = "ABN Check", .summary = "Live register check: active and GST status",
        .group = ServiceGroup::business, .kind = ServiceKind::business,
        .question = "Is this ABN valid and active in the live register, whose is it, and are they registered for GST?",
        .method = "GET", .path = "/au-business-number",
        .keywords = "ABN ACN business number register GST registered validate lookup",
        .nextServiceId = "au-classify-product",
        .fields = {
            {.key = "abn", .label = "ABN (or a 9-digit ACN)", .type = text, .required = true,
             .placeholder = "51824753556"},
        },
    };
}

ServiceDef taxCategoryList() {
    return {
        .id = "au-tax-categories", .country = CountryCode::au, .title = "GST categories",
        .name = "GST Categories", .summary = "Taxable, GST free and input taxed, listed",
        .group = ServiceGroup::salesTax, .kind = ServiceKind::categories,
        .question = "What are the Australian GST treatments — taxable, GST-free, and input-taxed — category by "
                    "category?",
        .method = "GET", .path = "/au-tax-categories",
        .keywords = "GST categories treatments taxable GST-free input-taxed list",
    };
}

ServiceDef classifyProduct() {
    return {
        .id = "au-classify-product", .country = CountryCode::au, .title = "Classify product",
        .name = "Classify for GST", .summary = "GST treatment and rate for a product",
        .group = ServiceGroup::salesTax, .kind = ServiceKind::classify,
        .question = "What is the Australian GST treatment of this product or service, at what rate, and can input "
                    "credits be claimed?",
        .method = "GET", .path = "/au-classify-product",
        .keywords = "classify GST treatment product rate category",
        .fields = {
            {.key = "description", .label = "Product or service description", .type = text, .required = true,
             .placeholder = "fresh bread roll"},
            {.key = "amount", .label = "Amount (AUD)", .type = number, .placeholder = "250",
             .help = "Optional. When sent, the answer includes the GST amount on that amount."},
        },
    };
}

} // namespace

std::vector<ServiceDef> australianServices() {
    return {payroll(),        holidays(),        businessDays(),   postalCode(),
            businessNumber(), taxCategoryList(), classifyProduct()};
}

// clang-format on
} // namespace core::catalogue_data
