#include "core/registry/cataloguedata.h"

namespace core::catalogue_data {
// clang-format off
namespace {

using enum FieldType;

ServiceField ytd(std::string key, std::string label, std::string placeholder) {
    return {.key = std::move(key), .label = std::move(label), .type = number,
            .placeholder = std::move(placeholder), .section = "Optional"};
}

std::vector<ServiceField> payrollFields() {
    return {
        {.key = "province", .label = "Province", .type = select, .required = true,
         .options = withNoChoice("Choose a province", canadianProvinces()), .section = "Pay"},
        {.key = "salary", .label = "Annual salary (CAD)", .type = number, .placeholder = "78000",
         .help = "Send salary or gross per period, not both.", .section = "Pay"},
        {.key = "gross_per_period", .label = "Gross pay per period (CAD)", .type = number, .placeholder = "3000",
         .section = "Pay"},
        {.key = "pay_periods", .label = "Pay periods per year", .type = select, .defaultValue = "26",
         .options = {{"26 — biweekly", "26"}, {"52 — weekly", "52"}, {"24 — semi-monthly", "24"},
                     {"12 — monthly", "12"}, {"1 — annual", "1"}},
         .section = "Pay"},
        {.key = "year", .label = "Tax year", .type = select,
         .options = {{"Current year", ""}, {"2025", "2025"}, {"2026", "2026"}}, .section = "Pay"},
        {.key = "pay_date", .label = "Pay date", .type = date, .section = "Pay"},
        ytd("ytd_gross", "Year-to-date gross (per-period mode)", "0"),
        ytd("ytd_cpp", "Year-to-date CPP (per-period mode)", "0"),
        ytd("ytd_cpp2", "Year-to-date CPP2 (per-period mode)", "0"),
        ytd("ytd_qpp", "Year-to-date QPP (per-period mode)", "0"),
        ytd("ytd_qpp2", "Year-to-date QPP2 (per-period mode)", "0"),
        ytd("ytd_ei", "Year-to-date EI (per-period mode)", "0"),
        ytd("ytd_qpip", "Year-to-date QPIP (per-period mode)", "0"),
        ytd("period_number", "Period number this year (per-period mode)", "14"),
    };
}

ServiceDef payroll() {
    return {
        .id = "ca-payroll", .country = CountryCode::ca, .title = "Payroll calculator",
        .name = "Payroll Calculator", .summary = "Net pay, deductions and employer cost",
        .group = ServiceGroup::payroll, .kind = ServiceKind::payroll,
        .question = "What are the tax, CPP or QPP, and EI deductions, the net pay, and the employer's total cost "
                    "for this salary or pay cheque in this province?",
        .method = "GET", .path = "/payroll",
        .keywords = "wage salary take-home take home paycheque paycheck CPP QPP EI deductions employer cost",
        .fields = payrollFields(),
        .anyOfFields = {"salary", "gross_per_period"},
        .notBothFields = {"salary", "gross_per_period"},
    };
}

ServiceDef holidays() {
    return {
        .id = "ca-holidays", .country = CountryCode::ca, .title = "Statutory holidays",
        .name = "Statutory Holidays", .summary = "Statutory holidays by province or federal",
        .group = ServiceGroup::calendar, .kind = ServiceKind::holidays,
        .question = "What are the statutory holidays in this province, or federally, for this year?",
        .method = "GET", .path = "/holidays",
        .keywords = "stat holiday days off calendar long weekend",
        .fields = {
            {.key = "year", .label = "Year", .type = select, .defaultValue = "2026", .options = holidayYears()},
            {.key = "province", .label = "Province", .type = select,
             .options = withNoChoice("Federal list", canadianProvinces())},
        },
    };
}

ServiceDef businessDays() {
    return {
        .id = "ca-business-days", .country = CountryCode::ca, .title = "Business days",
        .name = "Business Days", .summary = "Check a date or count business days",
        .group = ServiceGroup::calendar, .kind = ServiceKind::days,
        .question = "Is this date a business day in this province — or, when you fill in the from and to dates, "
                    "how many business days fall between them? Each run answers one of the two.",
        .method = "GET", .path = "/business-days",
        .keywords = "working days count add days business day check",
        .fields = {
            {.key = "date", .label = "Date to check", .type = date},
            {.key = "from", .label = "Count from", .type = date},
            {.key = "to", .label = "Count to", .type = date},
            {.key = "province", .label = "Province", .type = select,
             .options = withNoChoice("Not specified", canadianProvinces())},
        },
        .dateOrRange = true,
    };
}

ServiceDef postalCode() {
    return {
        .id = "ca-postal-code", .country = CountryCode::ca, .title = "Postal code intelligence",
        .name = "Postal Code Lookup", .summary = "Province, community and time zone by code",
        .group = ServiceGroup::addresses, .kind = ServiceKind::postal,
        .question = "What province, community, time zone, and population sit behind this postal code area?",
        .method = "GET", .path = "/postal-code",
        .keywords = "postal code FSA community timezone time zone area",
        .nextServiceId = "ca-shipping-check",
        .fields = {
            {.key = "code", .label = "Postal code (first 3 characters work)", .type = text, .required = true,
             .placeholder = "V6B"},
        },
    };
}

ServiceDef businessNumber() {
    return {
        .id = "ca-business-number", .country = CountryCode::ca, .title = "Business number validation",
        .name = "Business Number Check", .summary = "Check a BN or find a company",
        .group = ServiceGroup::business, .kind = ServiceKind::business,
        .question = "Is this business number well formed, and which company does this number or name belong to "
                    "in the federal corporations registry?",
        .method = "GET", .path = "/business-number",
        .keywords = "BN business number corporation company registry validate",
        .fields = {
            {.key = "bn", .label = "Business number (9 digits)", .type = text, .placeholder = "123456789"},
            {.key = "corporation_number", .label = "Federal corporation number", .type = text},
            {.key = "name", .label = "Company name to look up", .type = text, .placeholder = "Example Corp"},
        },
        .anyOfFields = {"bn", "corporation_number", "name"},
    };
}

ServiceDef taxCategoryList() {
    return {
        .id = "ca-tax-categories", .country = CountryCode::ca, .title = "Tax categories",
        .name = "Tax Categories", .summary = "Every category and how it is taxed",
        .group = ServiceGroup::salesTax, .kind = ServiceKind::categories,
        .question = "What are all the Canadian product tax categories, and how is each one treated?",
        .method = "GET", .path = "/tax-categories",
        .keywords = "GST HST PST QST category list treatments zero rated exempt",
    };
}

ServiceDef classifyProduct() {
    return {
        .id = "ca-classify-product", .country = CountryCode::ca, .title = "Classify product",
        .name = "Classify a Product", .summary = "Find the tax category for a product",
        .group = ServiceGroup::salesTax, .kind = ServiceKind::classify,
        .question = "Which Canadian tax category does this product belong in, and how sure is the answer?",
        .method = "GET", .path = "/classify-product",
        .keywords = "classify category product GST HST which category",
        .fields = {
            {.key = "description", .label = "Product description", .type = text, .required = true,
             .placeholder = "frozen pizza"},
            {.key = "grocery", .label = "Sold in grocery format", .type = select,
             .options = {{"Not specified", ""}, {"Yes", "1"}},
             .help = "Some foods change category when sold the way a grocery store sells them."},
            {.key = "heated", .label = "Served heated", .type = select,
             .options = {{"Not specified", ""}, {"Yes", "1"}},
             .help = "Heated prepared food is taxed differently in some provinces."},
        },
    };
}

ServiceDef calculateTax() {
    return {
        .id = "ca-calculate-tax", .country = CountryCode::ca, .title = "Calculate tax",
        .name = "Calculate Sales Tax", .summary = "GST, PST, HST or QST on a purchase",
        .group = ServiceGroup::salesTax, .kind = ServiceKind::tax,
        .question = "What exactly are the GST, PST, HST, or QST amounts on this purchase in this province, "
                    "for this kind of product?",
        .method = "GET", .path = "/calculate-tax",
        .keywords = "GST PST HST QST sales tax calculate purchase total",
        .nextServiceId = "ca-classify-product",
        .fields = {
            {.key = "province", .label = "Province", .type = select, .required = true,
             .options = withNoChoice("Choose a province", canadianProvinces())},
            {.key = "amount", .label = "Pre-tax amount", .type = number, .required = true, .placeholder = "100"},
            {.key = "description", .label = "Describe the product", .type = text,
             .placeholder = "organic cotton baby onesie",
             .help = "We detect the category from the description — or pick the category yourself below."},
            {.key = "category", .label = "Tax category", .type = select, .options = taxCategories()},
            {.key = "transaction_date", .label = "Transaction date", .type = date},
            {.key = "previously_registered", .label = "Vehicle previously registered in Canada (luxury tax)",
             .type = select, .options = {{"No / not a vehicle", ""}, {"Yes", "1"}}},
        },
    };
}

ServiceDef validateAddress() {
    return {
        .id = "ca-validate-address", .country = CountryCode::ca, .title = "Validate address",
        .name = "Validate Address", .summary = "Check an address is real and deliverable",
        .group = ServiceGroup::addresses, .kind = ServiceKind::address,
        .question = "Is this Canadian address real and deliverable, and how should it be written?",
        .method = "POST", .path = "/validate-address",
        .keywords = "address validate deliverable real check verify",
        .fields = {
            {.key = "address", .label = "Full address", .type = textarea, .required = true,
             .placeholder = "100 Example St, Vancouver, BC V6B 1A1"},
        },
        .bodyField = "address",
    };
}

ServiceDef shippingCheck() {
    return {
        .id = "ca-shipping-check", .country = CountryCode::ca, .title = "Shipping check",
        .name = "Shipping Check", .summary = "Deliverable or remote, before you ship",
        .group = ServiceGroup::addresses, .kind = ServiceKind::shipping,
        .question = "Can I ship to this postal code, and is it a remote area with surcharge risk?",
        .method = "GET", .path = "/shipping-check",
        .keywords = "ship shipping remote deliverable surcharge postal code",
        .fields = {
            {.key = "postal_code", .label = "Postal code", .type = text, .required = true, .placeholder = "V6B 1A1"},
        },
    };
}

} // namespace

std::vector<ServiceDef> canadianServices() {
    return {payroll(),         holidays(),        businessDays(),   postalCode(),      businessNumber(),
            taxCategoryList(), classifyProduct(), calculateTax(),   validateAddress(), shippingCheck()};
}

// clang-format on
} // namespace core::catalogue_data
