// The sales-tax routes over real HTTP: main answers and refusals.

#include "backendfixture.h"

using backendtest::BackendFixture;
using backendtest::HttpReply;

class SalesTaxRoutes : public BackendFixture {};

TEST_F(SalesTaxRoutes, CategoryLists) {
    HttpReply reply = runService("tax-categories");
    ASSERT_EQ(reply.status, 200) << reply.body;
    ASSERT_EQ(reply.json["categories"].size(), 41u);
    const core::Json& books = reply.json["categories"][2];
    EXPECT_EQ(books["code"], "books");
    EXPECT_EQ(books["gst_hst"], "taxable");
    EXPECT_EQ(reply.json["rate_version"], "CA-2025-04-01");

    reply = runService("au-tax-categories");
    ASSERT_EQ(reply.status, 200) << reply.body;
    std::set<std::string> treatments;
    for (const auto& category : reply.json["categories"]) {
        treatments.insert(category["treatment"].get<std::string>());
        // Short enough for the list to show each category on one line.
        EXPECT_LE(category["examples"].get<std::string>().size(), 48u) << category.dump();
    }
    EXPECT_EQ(treatments, (std::set<std::string>{"taxable", "gst_free", "input_taxed"}));
}

TEST_F(SalesTaxRoutes, ClassifyProduct) {
    HttpReply reply = runService("classify-product", {{"description", "frozen pizza"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["category"], "groceries");
    EXPECT_EQ(reply.json["category_label"], "Basic groceries");
    EXPECT_EQ(reply.json["gst_hst"], "zero_rated");

    reply = runService("classify-product", {{"description", "frozen pizza"}, {"heated", "1"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["category"], "food_prepared");

    EXPECT_EQ(runService("classify-product", {{"description", "pizza"}, {"grocery", "maybe"}}).status, 400);

    reply = runService("au-classify-product", {{"description", "takeaway coffee"}, {"amount", "250"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["treatment"], "taxable");
    EXPECT_DOUBLE_EQ(reply.json["gst_rate"].get<double>(), 0.1);
    EXPECT_DOUBLE_EQ(reply.json["gst_amount"].get<double>(), 25.0);
    EXPECT_EQ(reply.json["input_tax_credits"], true);

    reply = runService("au-classify-product", {{"description", "fresh bread roll"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["treatment"], "gst_free");
    EXPECT_FALSE(reply.json.contains("gst_amount"));
    EXPECT_EQ(runService("au-classify-product", {{"description", "bread"}, {"amount", "ten"}}).status, 400);
}

TEST_F(SalesTaxRoutes, CalculateTax) {
    HttpReply reply = runService("calculate-tax", {{"province", "ON"}, {"amount", "100"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_DOUBLE_EQ(reply.json["total"].get<double>(), 113.0);
    EXPECT_DOUBLE_EQ(reply.json["total_tax"].get<double>(), 13.0);
    EXPECT_DOUBLE_EQ(reply.json["total_rate"].get<double>(), 0.13);
    EXPECT_DOUBLE_EQ(reply.json["hst"].get<double>(), 13.0);
    EXPECT_EQ(reply.json["category"], "general");
    EXPECT_TRUE(reply.json.contains("effective_date"));

    reply = runService("calculate-tax", {{"province", "QC"}, {"amount", "100"}, {"category", "general"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_DOUBLE_EQ(reply.json["qst"].get<double>(), 9.98);
    EXPECT_DOUBLE_EQ(reply.json["total_rate"].get<double>(), 0.14975);

    reply = runService("calculate-tax",
                       {{"province", "ON"}, {"amount", "100"}, {"description", "organic cotton baby onesie"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["category"], "clothing_children");
    EXPECT_EQ(reply.json["category_source"], "description");
    EXPECT_DOUBLE_EQ(reply.json["total"].get<double>(), 105.0);
    EXPECT_DOUBLE_EQ(reply.json["point_of_sale_rebate_amount"].get<double>(), 8.0);

    struct Bad {
        core::Json params;
        const char* names;
    };
    const Bad bad[] = {
        {{{"province", "ON"}, {"amount", "abc"}}, "amount"},
        {{{"province", "ON"}, {"amount", "-5"}}, "amount"},
        {{{"province", "ON"}, {"amount", "0"}}, "amount"},
        {{{"province", "ON"}, {"amount", "1.999"}}, "amount"},
        {{{"province", "ZZ"}, {"amount", "10"}}, "province"},
        {{{"province", "ON"}, {"amount", "10"}, {"category", "nope"}}, "category"},
        {{{"province", "ON"}, {"amount", "10"}, {"transaction_date", "2026-13-01"}}, "transaction_date"},
        {{{"province", "ON"}, {"amount", "10"}, {"transaction_date", "2019-05-01"}}, "transaction_date"},
    };
    for (const Bad& b : bad) {
        const HttpReply refused = runService("calculate-tax", b.params);
        EXPECT_EQ(refused.status, 400) << b.params.dump();
        EXPECT_EQ(refused.json.value("error", "").rfind(b.names, 0), 0u) << refused.body;
    }
}

TEST_F(SalesTaxRoutes, UsSalesTax) {
    HttpReply reply = runService("us-sales-tax", {{"zip", "98101"}, {"plus4", "4698"}, {"amount", "100"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_DOUBLE_EQ(reply.json["combined_rate"].get<double>(), 0.1025);
    EXPECT_DOUBLE_EQ(reply.json["combined_percent"].get<double>(), 10.25);
    EXPECT_DOUBLE_EQ(reply.json["tax"].get<double>(), 10.25);
    EXPECT_DOUBLE_EQ(reply.json["total"].get<double>(), 110.25);
    EXPECT_DOUBLE_EQ(reply.json["state_rate"].get<double>(), 0.065);
    EXPECT_EQ(reply.json["plus4"], "4698");
    EXPECT_TRUE(reply.json.contains("rate_version"));

    reply = runService("us-sales-tax", {{"zip", "46204-1234"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["plus4"], "1234");
    EXPECT_FALSE(reply.json.contains("tax"));

    reply = runService("us-sales-tax", {{"zip", "90210"}});
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.json["valid"], false);

    for (const core::Json& params : {core::Json{{"zip", "9810"}}, core::Json{{"zip", "98101"}, {"plus4", "12"}},
                                     core::Json{{"zip", "98101-1111"}, {"plus4", "2222"}}})
        EXPECT_EQ(runService("us-sales-tax", params).status, 400) << params.dump();
}
