#include "amounts.h"
#include "backend/services/calendar/params.h"
#include "ca_calc.h"
#include "ca_classify.h"
#include "routes.h"

namespace backend::salestax {

namespace {

void addVersion(core::Json& answer) {
    answer["effective_date"] = kCaRatesEffective;
    answer["rate_version"] = kCaRateVersion;
    answer["source"] = kSource;
}

std::string requiredDescription(const core::Json& params) {
    const auto description = textParam(params, "description");
    if (!description || description->empty())
        throw ServiceError(400, "description: describe the product to classify");
    return *description;
}

calendar::Date transactionDay(const core::Json& params) {
    const auto text = textParam(params, "transaction_date");
    if (!text)
        return calendar::Date{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    const auto day = calendar::parseIsoDate(*text);
    if (!day)
        throw ServiceError(400, "transaction_date: \"" + *text + "\" is not a real date written YYYY-MM-DD");
    if (*text < kCaRatesKeptFrom)
        throw ServiceError(400, "transaction_date: rates are kept from " + std::string(kCaRatesKeptFrom) + " on");
    return *day;
}

} // namespace

core::Json caTaxCategoriesAnswer(const ServiceRequest&) {
    core::Json categories = core::Json::array();
    for (const CaCategory& category : caCategories())
        categories.push_back({{"label", category.label},
                              {"code", category.code},
                              {"gst_hst", treatmentCode(category.gstHst)},
                              {"provincial", provincialSummary(category)}});
    core::Json answer = core::Json::object();
    answer["categories"] = std::move(categories);
    answer["assumptions"] = {
        "GST is 5%; HST is 13% in ON, 14% in NS and 15% in NB, NL and PE.",
        "PST is 7% in BC, 6% in SK and 7% in MB (its RST); Quebec adds QST at 9.975%.",
        "HST rebate: the province refunds its part of HST at the till on those items.",
        "Zero-rated and exempt supplies carry no GST/HST; zero-rated ones still earn input tax credits.",
    };
    addVersion(answer);
    return answer;
}

core::Json caClassifyAnswer(const ServiceRequest& request) {
    const std::string description = requiredDescription(request.params);
    const bool grocery = flagParam(request.params, "grocery");
    const bool heated = flagParam(request.params, "heated");
    const Classification result = classifyCaProduct(description, grocery, heated);
    const CaCategory& category = *findCaCategory(result.category);

    core::Json answer = core::Json::object();
    answer["category_label"] = category.label;
    answer["category"] = category.code;
    answer["confidence"] = result.confidence;
    answer["gst_hst"] = treatmentCode(category.gstHst);
    answer["provincial"] = provincialSummary(category);
    answer["description"] = description;
    answer["matched_keywords"] = result.matched;
    core::Json assumptions = core::Json::array();
    if (result.matched.empty())
        assumptions.push_back("No keyword matched, so general merchandise is assumed.");
    assumptions.push_back("A keyword classifier: pick the category yourself when the answer is not sure.");
    answer["assumptions"] = std::move(assumptions);
    addVersion(answer);
    return answer;
}

core::Json caCalculateTaxAnswer(const ServiceRequest& request) {
    const core::Json& params = request.params;
    const std::string province =
        calendar::regionParam(params, "province", core::canadianRegions(), "a Canadian province or territory", true);
    const auto amount = amountParam(params, "amount");
    if (!amount)
        throw ServiceError(400, "amount: send the pre-tax amount");
    const calendar::Date day = transactionDay(params);
    const bool previouslyRegistered = flagParam(params, "previously_registered");

    const CaCategory* category = nullptr;
    std::string categorySource = "default";
    std::optional<Classification> classified;
    const auto description = textParam(params, "description");
    if (const auto code = textParam(params, "category")) {
        category = findCaCategory(*code);
        if (!category)
            throw ServiceError(400, "category: \"" + *code +
                                        "\" is not a tax category (the tax-categories service lists them)");
        categorySource = "chosen";
    } else if (description) {
        classified = classifyCaProduct(*description, false, false);
        category = findCaCategory(classified->category);
        categorySource = "description";
    } else {
        category = findCaCategory("general");
    }

    const ProvinceRates rates = *provinceRates(province, day);
    const CaTaxes taxes = calculateCaTaxes({rates, *amount, category, day, previouslyRegistered});

    core::Json answer = core::Json::object();
    answer["total"] = roundCents(*amount + taxes.totalTax());
    answer["total_tax"] = roundCents(taxes.totalTax());
    answer["total_rate"] = roundRate(taxes.exactTotal / *amount);
    answer["subtotal"] = *amount;
    answer["gst"] = taxes.gst;
    answer["hst"] = taxes.hst;
    answer["pst"] = taxes.pst;
    answer["qst"] = taxes.qst;
    if (taxes.rstRate > 0)
        answer["rst"] = taxes.rst;
    if (taxes.luxury > 0)
        answer["luxury_tax"] = taxes.luxury;
    if (taxes.rebate > 0)
        answer["point_of_sale_rebate_amount"] = taxes.rebate;
    answer["province"] = province;
    answer["category"] = category->code;
    answer["category_label"] = category->label;
    answer["category_source"] = categorySource;
    if (classified)
        answer["confidence"] = classified->confidence;
    if (description)
        answer["description"] = *description;
    core::Json applied = core::Json::object();
    for (const auto& [key, rate] : {std::pair{"gst_rate", taxes.gstRate}, std::pair{"hst_rate", taxes.hstRate},
                                    std::pair{"pst_rate", taxes.pstRate}, std::pair{"qst_rate", taxes.qstRate},
                                    std::pair{"rst_rate", taxes.rstRate}})
        if (rate > 0)
            applied[key] = roundRate(rate);
    answer["rates"] = std::move(applied);
    answer["transaction_date"] = calendar::isoDate(day);
    core::Json assumptions = taxes.notes;
    if (province == "MB" && taxes.pst > 0)
        assumptions.push_back("Manitoba's retail sales tax (RST) is shown as PST.");
    if (!assumptions.empty())
        answer["assumptions"] = std::move(assumptions);
    addVersion(answer);
    return answer;
}

} // namespace backend::salestax
