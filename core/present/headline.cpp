#include "core/present/headlinerules.h"

#include <unordered_map>

namespace core {
namespace {

using namespace headline_rules;
using Rule = Headline (*)(const Json&, Consumer&);

Headline validateAddress(const Json& a, Consumer& consume) {
    const std::optional<bool> valid = booleanAt(a, "valid");
    if (!valid)
        return std::nullopt;
    consume.keys({"valid"});
    std::string value = "Valid address";
    if (!*valid) {
        const std::string* reason = textAt(a, "reason");
        if (reason)
            consume.keys({"reason"});
        value = reason ? *reason : "Not found";
    }
    return HeadlineBlock{"Verdict", std::move(value), std::nullopt};
}

Headline shippingCheck(const Json& a, Consumer& consume) {
    const std::optional<bool> deliverable = booleanAt(a, "deliverable");
    if (!deliverable)
        return std::nullopt;
    consume.keys({"deliverable"});
    return HeadlineBlock{"Delivery", *deliverable ? "Deliverable" : "Not deliverable",
                         booleanAt(a, "remote") == true ? std::optional<std::string>("Remote area") : std::nullopt};
}

// The postal-code and business-number services, and any identifier the catalogue lacks.
Headline formatOrValidity(const Json& a, Consumer& consume) {
    if (const std::optional<bool> validFormat = booleanAt(a, "valid_format")) {
        consume.keys({"valid_format"});
        return HeadlineBlock{"Format check", *validFormat ? "Valid format" : "Invalid format", std::nullopt};
    }
    if (const std::optional<bool> valid = booleanAt(a, "valid")) {
        consume.keys({"valid"});
        return HeadlineBlock{"Verdict", *valid ? "Valid" : "Not valid", std::nullopt};
    }
    return std::nullopt;
}

const std::unordered_map<std::string_view, Rule>& rules() {
    static const std::unordered_map<std::string_view, Rule> table{
        {"ca-calculate-tax", calculateTax},
        {"us-sales-tax", usSalesTax},
        {"ca-payroll", caPayroll},
        {"au-payroll", auPayroll},
        {"us-payroll", usPayroll},
        {"ca-business-days", businessDays},
        {"au-business-days", businessDays},
        {"us-business-days", businessDays},
        {"ca-validate-address", validateAddress},
        {"ca-shipping-check", shippingCheck},
        {"ca-classify-product", caClassifyProduct},
        {"au-classify-product", auClassifyProduct},
        {"ca-holidays", holidays},
        {"au-holidays", holidays},
        {"us-holidays", holidays},
        {"ca-tax-categories", [](const Json& a, Consumer&) { return categoryCount(a, "Tax categories"); }},
        {"au-tax-categories", [](const Json& a, Consumer&) { return categoryCount(a, "GST categories"); }},
    };
    return table;
}

} // namespace

std::optional<HeadlineBlock> extractHeadline(const ServiceDef& service, const Json& answer,
                                             std::set<std::string>& consumedKeys,
                                             std::set<std::string>& consumedPaths) {
    Consumer consume(consumedKeys, consumedPaths);
    const auto& table = rules();
    const auto rule = table.find(service.id);
    return rule == table.end() ? formatOrValidity(answer, consume) : rule->second(answer, consume);
}

} // namespace core
