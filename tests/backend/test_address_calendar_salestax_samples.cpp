// The address, calendar and sales-tax services run with the catalogue's sample inputs answer with
// a headline, as the app shows it.

#include "backendfixture.h"

#include "core/present/blocks.h"
#include "core/registry/catalogue.h"

#include <string>
#include <variant>

using backendtest::BackendFixture;
using backendtest::HttpReply;

namespace {

/**
 * Each field's placeholder, else its default, else (for a required select) its first real option.
 * Date fields have no sample; the business-day forms need one, so "date" gets a fixed day.
 */
core::Json sampleParams(const core::ServiceDef& service) {
    core::Json params = core::Json::object();
    for (const core::ServiceField& field : service.fields) {
        if (field.placeholder)
            params[field.key] = *field.placeholder;
        else if (field.defaultValue)
            params[field.key] = *field.defaultValue;
        else if (field.required)
            for (const core::Option& option : field.options)
                if (!option.value.empty()) {
                    params[field.key] = option.value;
                    break;
                }
    }
    if (service.dateOrRange)
        params["date"] = "2026-07-01";
    return params;
}

struct Sample {
    const char* id;
    const char* headlineLabel;
};

} // namespace

class CatalogueSamples : public BackendFixture, public ::testing::WithParamInterface<Sample> {};

TEST_P(CatalogueSamples, SampleInputsGiveAHeadline) {
    const core::ServiceDef* service = core::serviceById(GetParam().id);
    ASSERT_NE(service, nullptr);
    core::Json params = sampleParams(*service);
    core::Json body = nullptr;
    if (service->bodyField) {
        body = {{*service->bodyField, params[*service->bodyField]}};
        params.erase(*service->bodyField);
    }
    const HttpReply reply = runService(core::route(*service), params, body);
    ASSERT_EQ(reply.status, 200) << params.dump() << " " << reply.body;
    const core::AnswerBlocks blocks = core::buildAnswerBlocks(*service, reply.json);
    ASSERT_FALSE(blocks.empty());
    const auto* headline = std::get_if<core::HeadlineBlock>(&blocks.front());
    ASSERT_NE(headline, nullptr) << reply.body;
    EXPECT_EQ(headline->label, GetParam().headlineLabel) << reply.body;
    EXPECT_FALSE(headline->value.empty());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueSamples,
                         ::testing::Values(Sample{"ca-holidays", "Statutory holidays"},
                                           Sample{"au-holidays", "Public holidays"}, Sample{"us-holidays", "Holidays"},
                                           Sample{"ca-business-days", "Wed, Jul 1, 2026"},
                                           Sample{"au-business-days", "Result date"},
                                           Sample{"us-business-days", "Result date"},
                                           Sample{"ca-tax-categories", "Tax categories"},
                                           Sample{"au-tax-categories", "GST categories"},
                                           Sample{"ca-classify-product", "Category"},
                                           Sample{"au-classify-product", "GST treatment"},
                                           Sample{"ca-calculate-tax", "Total with tax"},
                                           Sample{"us-sales-tax", "Combined tax rate"},
                                           Sample{"ca-validate-address", "Verdict"},
                                           Sample{"ca-shipping-check", "Delivery"}),
                         [](const auto& info) {
                             std::string name = info.param.id;
                             std::erase(name, '-');
                             return name;
                         });
