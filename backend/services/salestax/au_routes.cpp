#include "amounts.h"
#include "au_categories.h"
#include "core/present/format.h"
#include "routes.h"

namespace backend::salestax {

namespace {

void addVersion(core::Json& answer) {
    answer["effective_date"] = kAuRateEffective;
    answer["rate_version"] = kAuRateVersion;
    answer["source"] = kSource;
}

} // namespace

core::Json auTaxCategoriesAnswer(const ServiceRequest&) {
    core::Json categories = core::Json::array();
    for (const AuCategory& category : auCategories())
        categories.push_back({{"label", category.label},
                              {"treatment", category.treatment},
                              {"gst_rate", auGstRate(category.treatment)},
                              {"examples", category.examples}});
    core::Json answer = core::Json::object();
    answer["categories"] = std::move(categories);
    answer["gst_rate"] = kAuGstRate;
    answer["assumptions"] = {
        "Taxable supplies carry 10% GST; GST-free ones carry none but their costs still earn input tax credits.",
        "Input-taxed supplies carry no GST and their costs earn no input tax credits.",
        "Only GST-registered businesses (turnover of $75,000 or more, $150,000 for non-profits) charge GST.",
    };
    addVersion(answer);
    return answer;
}

core::Json auClassifyAnswer(const ServiceRequest& request) {
    const auto description = textParam(request.params, "description");
    if (!description || description->empty())
        throw ServiceError(400, "description: describe the product or service to classify");
    const auto amount = amountParam(request.params, "amount");
    const Classification result = classify(*description, auKeywordRules(), "taxable_general");
    const AuCategory& category = *findAuCategory(result.category);
    const double rate = auGstRate(category.treatment);

    core::Json answer = core::Json::object();
    answer["treatment"] = category.treatment;
    answer["gst_rate"] = rate;
    answer["category"] = category.code;
    answer["category_label"] = category.label;
    answer["confidence"] = result.confidence;
    answer["input_tax_credits"] = auInputTaxCredits(category.treatment);
    answer["gst_amount_on_100"] = roundCents(100 * rate);
    core::Json assumptions = core::Json::array();
    if (amount) {
        answer["amount"] = *amount;
        answer["gst_amount"] = roundCents(*amount * rate);
        answer["total"] = roundCents(*amount + *amount * rate);
        assumptions.push_back("The amount is taken as GST-exclusive.");
        if (rate > 0)
            assumptions.push_back("If " + core::formatMoney(*amount) + " already includes GST, the GST in it is " +
                                  core::formatMoney(roundCents(*amount * rate / (1 + rate))) + ".");
    }
    answer["description"] = *description;
    answer["matched_keywords"] = result.matched;
    if (result.matched.empty())
        assumptions.push_back("No keyword matched, so a taxable supply is assumed.");
    assumptions.push_back("A keyword classifier: check the ATO's GST food and health lists for borderline items.");
    answer["assumptions"] = std::move(assumptions);
    addVersion(answer);
    return answer;
}

} // namespace backend::salestax
