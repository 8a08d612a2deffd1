// Every catalogue service, run with the form's sample inputs, answers 200 with the headline the app
// shows for it.

#include "backendfixture.h"

#include "core/present/blocks.h"
#include "core/registry/catalogue.h"

#include <map>
#include <string>
#include <variant>

using backendtest::BackendFixture;
using backendtest::HttpReply;

namespace {

/**
 * What a user gets by accepting the form's hints: each field's placeholder, else its default, else a
 * required select's first real option. One of a not-both pair is dropped, and a date-or-range form
 * gets a day to check (date fields have no hint).
 */
core::Json sampleParams(const core::ServiceDef& service) {
    core::Json params = core::Json::object();
    for (const core::ServiceField& field : service.fields) {
        if (field.placeholder) {
            params[field.key] = *field.placeholder;
        } else if (field.defaultValue) {
            params[field.key] = *field.defaultValue;
        } else if (field.required) {
            for (const core::Option& option : field.options)
                if (!option.value.empty()) {
                    params[field.key] = option.value;
                    break;
                }
        }
    }
    if (service.notBothFields.size() == 2)
        params.erase(service.notBothFields[1]);
    if (service.dateOrRange)
        params["date"] = "2026-07-01";
    return params;
}

/** What each payroll headline's sub-line adds, beside the net pay. */
const std::map<std::string, std::string>& expectedSublineParts() {
    static const std::map<std::string, std::string> parts = {
        {"ca-payroll", " per year"}, {"au-payroll", "PAYG withholding $"}, {"us-payroll", "Employer cost $"}};
    return parts;
}

const std::map<std::string, std::string>& expectedHeadlineLabels() {
    static const std::map<std::string, std::string> labels = {
        {"ca-payroll", "Net pay per period"},     {"au-payroll", "Net pay per period"},
        {"us-payroll", "Net pay per period"},     {"ca-holidays", "Statutory holidays"},
        {"au-holidays", "Public holidays"},       {"us-holidays", "Holidays"},
        {"ca-business-days", "Wed, Jul 1, 2026"}, {"au-business-days", "Result date"},
        {"us-business-days", "Result date"},      {"ca-postal-code", "Format check"},
        {"au-postal-code", "Format check"},       {"us-postal-code", "Format check"},
        {"ca-business-number", "Format check"},   {"au-business-number", "Format check"},
        {"us-business-number", "Format check"},   {"ca-tax-categories", "Tax categories"},
        {"au-tax-categories", "GST categories"},  {"ca-classify-product", "Category"},
        {"au-classify-product", "GST treatment"}, {"ca-calculate-tax", "Total with tax"},
        {"us-sales-tax", "Combined tax rate"},    {"ca-validate-address", "Verdict"},
        {"ca-shipping-check", "Delivery"},
    };
    return labels;
}

} // namespace

class CatalogueSamples : public BackendFixture {};

TEST_F(CatalogueSamples, EveryServiceAnswersItsSampleInputsWithAHeadline) {
    ASSERT_EQ(expectedHeadlineLabels().size(), core::catalogue().size());
    for (const core::ServiceDef& service : core::catalogue()) {
        SCOPED_TRACE(service.id);
        const auto expected = expectedHeadlineLabels().find(service.id);
        ASSERT_NE(expected, expectedHeadlineLabels().end());
        core::Json params = sampleParams(service);
        core::Json body = nullptr;
        if (service.bodyField) {
            body = {{*service.bodyField, params[*service.bodyField]}};
            params.erase(*service.bodyField);
        }
        const HttpReply reply = runService(core::route(service), params, body);
        ASSERT_EQ(reply.status, 200) << params.dump() << ": " << reply.body;
        EXPECT_EQ(reply.json.value("source", ""), "Local development backend");
        const core::AnswerBlocks blocks = core::buildAnswerBlocks(service, reply.json);
        ASSERT_FALSE(blocks.empty()) << reply.body;
        const auto* headline = std::get_if<core::HeadlineBlock>(&blocks.front());
        ASSERT_NE(headline, nullptr) << reply.body;
        EXPECT_EQ(headline->label, expected->second) << reply.body;
        EXPECT_FALSE(headline->value.empty());
        if (const auto part = expectedSublineParts().find(service.id); part != expectedSublineParts().end()) {
            ASSERT_TRUE(headline->subline.has_value());
            EXPECT_NE(headline->subline->find(part->second), std::string::npos) << *headline->subline;
        }
    }
}
