// The postal-code and business-number services run with the catalogue's sample inputs answer with a
// headline, as the app shows it.

#include "backendfixture.h"

#include "core/present/blocks.h"
#include "core/registry/catalogue.h"

#include <string>
#include <variant>

using backendtest::BackendFixture;
using backendtest::HttpReply;

namespace {

/** Each field's placeholder, else its default, else (for a required select) its first real option. */
core::Json sampleInputs(const core::ServiceDef& service) {
    core::Json params = core::Json::object();
    for (const core::ServiceField& field : service.fields) {
        if (field.placeholder) params[field.key] = *field.placeholder;
        else if (field.defaultValue) params[field.key] = *field.defaultValue;
        else if (field.required)
            for (const core::Option& option : field.options)
                if (!option.value.empty()) {
                    params[field.key] = option.value;
                    break;
                }
    }
    return params;
}

} // namespace

class PostalAndBusinessNumberSamples : public BackendFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(PostalAndBusinessNumberSamples, SampleInputsGiveAHeadline) {
    const core::ServiceDef* service = core::serviceById(GetParam());
    ASSERT_NE(service, nullptr);
    const HttpReply reply = runService(core::route(*service), sampleInputs(*service));
    ASSERT_EQ(reply.status, 200) << reply.body;
    const core::AnswerBlocks blocks = core::buildAnswerBlocks(*service, reply.json);
    ASSERT_FALSE(blocks.empty());
    const auto* headline = std::get_if<core::HeadlineBlock>(&blocks.front());
    ASSERT_NE(headline, nullptr) << reply.body;
    EXPECT_EQ(headline->label, "Format check");
    EXPECT_EQ(headline->value, "Valid format");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PostalAndBusinessNumberSamples,
                         ::testing::Values("ca-postal-code", "au-postal-code", "us-postal-code", "ca-business-number",
                                           "au-business-number", "us-business-number"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });
