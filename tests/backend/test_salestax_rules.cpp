// Sales-tax tables, calculator and classifiers checked against published rules.

#include "backend/services/calendar/date.h"
#include "backend/services/salestax/au_categories.h"
#include "backend/services/salestax/ca_calc.h"
#include "backend/services/salestax/ca_classify.h"
#include "backend/services/salestax/us_rates.h"
#include "core/registry/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace backend::salestax;
using backend::calendar::parseIsoDate;

TEST(CaTaxCategories, EveryCategoryOfTheCalculateTaxListAndNoOther) {
    const core::ServiceField* field = core::serviceById("ca-calculate-tax")->field("category");
    ASSERT_NE(field, nullptr);
    std::vector<std::string> listed;
    for (const core::Option& option : field->options)
        if (!option.value.empty())
            listed.push_back(option.value);
    ASSERT_EQ(listed.size(), 41u);
    ASSERT_EQ(caCategories().size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(caCategories()[i].code, listed[i]);
        EXPECT_EQ(caCategories()[i].label, field->options[i + 1].label);
        // Summaries stay short enough for the category list to show one line per category.
        EXPECT_LE(provincialSummary(caCategories()[i]).size(), 48u) << listed[i];
    }
}

TEST(CaTaxCalculator, RatesCategoriesAndSpecialRules) {
    struct Case {
        const char* province;
        double amount;
        const char* category;
        const char* day;
        bool previouslyRegistered;
        double gst, hst, pst, qst, rst, luxury, rebate;
    };
    const Case cases[] = {
        {"ON", 100, "general", "2026-03-02", false, 0, 13, 0, 0, 0, 0, 0},
        {"QC", 100, "general", "2026-03-02", false, 5, 0, 0, 9.98, 0, 0, 0}, // 9.975 rounds half up
        {"BC", 100, "general", "2026-03-02", false, 5, 0, 7, 0, 0, 0, 0},
        {"SK", 100, "general", "2026-03-02", false, 5, 0, 6, 0, 0, 0, 0},
        {"MB", 100, "general", "2026-03-02", false, 5, 0, 7, 0, 0, 0, 0},
        {"AB", 100, "general", "2026-03-02", false, 5, 0, 0, 0, 0, 0, 0},
        {"NS", 100, "general", "2025-03-31", false, 0, 15, 0, 0, 0, 0, 0},
        {"NS", 100, "general", "2025-04-01", false, 0, 14, 0, 0, 0, 0, 0},
        {"BC", 100, "groceries", "2026-03-02", false, 0, 0, 0, 0, 0, 0, 0},
        {"ON", 100, "books", "2026-03-02", false, 0, 5, 0, 0, 0, 0, 8},
        {"QC", 100, "books", "2026-03-02", false, 5, 0, 0, 0, 0, 0, 0},
        {"ON", 3.50, "food_prepared", "2026-03-02", false, 0, 0.18, 0, 0, 0, 0, 0.28},
        {"ON", 4.01, "food_prepared", "2026-03-02", false, 0, 0.52, 0, 0, 0, 0, 0},
        {"BC", 100, "liquor", "2026-03-02", false, 5, 0, 10, 0, 0, 0, 0},
        {"BC", 60000, "vehicles_new", "2026-03-02", false, 3000, 0, 6000, 0, 0, 0, 0},
        {"ON", 150000, "vehicles_new", "2026-03-02", false, 0, 20800, 0, 0, 0, 10000, 0},
        {"ON", 150000, "vehicles_new", "2026-03-02", true, 0, 19500, 0, 0, 0, 0, 0},
        {"ON", 300000, "vessels", "2026-03-02", false, 0, 40300, 0, 0, 0, 10000, 0},
        {"ON", 20000, "vehicles_used_private", "2026-03-02", false, 0, 0, 0, 0, 2600, 0, 0},
        {"QC", 20000, "vehicles_used_private", "2026-03-02", false, 0, 0, 0, 1995, 0, 0, 0},
        {"BC", 20000, "vehicles_used_private", "2026-03-02", false, 0, 0, 2400, 0, 0, 0, 0},
        {"ON", 50, "clothing_children", "2024-12-20", false, 0, 0, 0, 0, 0, 0, 0}, // GST/HST break
        {"ON", 50, "clothing_children", "2025-03-01", false, 0, 2.50, 0, 0, 0, 0, 4},
    };
    for (const Case& c : cases) {
        const auto day = *parseIsoDate(c.day);
        const CaTaxes taxes = calculateCaTaxes(
            {*provinceRates(c.province, day), c.amount, findCaCategory(c.category), day, c.previouslyRegistered});
        const std::string what = std::string(c.province) + " " + c.category + " " + c.day;
        EXPECT_DOUBLE_EQ(taxes.gst, c.gst) << what;
        EXPECT_DOUBLE_EQ(taxes.hst, c.hst) << what;
        EXPECT_DOUBLE_EQ(taxes.pst, c.pst) << what;
        EXPECT_DOUBLE_EQ(taxes.qst, c.qst) << what;
        EXPECT_DOUBLE_EQ(taxes.rst, c.rst) << what;
        EXPECT_DOUBLE_EQ(taxes.luxury, c.luxury) << what;
        EXPECT_DOUBLE_EQ(taxes.rebate, c.rebate) << what;
    }
}

TEST(CaClassifier, KeywordsAndFlags) {
    struct Case {
        const char* description;
        bool grocery, heated;
        const char* category;
    };
    const Case cases[] = {
        {"organic cotton baby onesie", false, false, "clothing_children"},
        {"kids winter boots", false, false, "clothing_children"},
        {"men's leather jacket", false, false, "clothing_adult"},
        {"frozen pizza", false, false, "groceries"},
        {"frozen pizza", false, true, "food_prepared"},
        {"chocolate bar", false, false, "food_prepared"},
        {"chocolate bar", true, false, "food_prepared_grocery"},
        {"reusable cloth diapers", false, false, "diapers_cloth"},
        {"disposable diapers size 3", false, false, "diapers_disposable"},
        {"E-Book edition", false, false, "books_ebook"},
        {"hardcover novel", false, false, "books"},
        {"used car from a private seller", false, false, "vehicles_used_private"},
        {"electric car, new", false, false, "vehicles_zev"},
        {"e-cigarette starter kit", false, false, "vapour"},
        {"winter tires", false, false, "vehicle_parts"},
        {"tractor trailer", false, false, "vehicles_commercial"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyCaProduct(c.description, c.grocery, c.heated).category, c.category) << c.description;

    const Classification unknown = classifyCaProduct("xyzzy plugh", false, false);
    EXPECT_EQ(unknown.category, "general");
    EXPECT_DOUBLE_EQ(unknown.confidence, 0.3);
    EXPECT_TRUE(unknown.matched.empty());

    const Classification sure = classifyCaProduct("frozen pizza", false, false);
    const Classification unsure = classifyCaProduct("pizza frozen chicken", false, false);
    EXPECT_GT(sure.confidence, 0.75);
    EXPECT_LE(sure.confidence, 0.95);
    EXPECT_EQ(sure.matched, (std::vector<std::string>{"frozen", "frozen pizza"}));
    EXPECT_LT(classifyCaProduct("pizza", false, false).confidence, sure.confidence);
    EXPECT_GT(unsure.confidence, 0.3);
}

TEST(AuClassifier, TreatmentsOfTypicalSupplies) {
    struct Case {
        const char* description;
        const char* category;
        const char* treatment;
    };
    const Case cases[] = {
        {"fresh bread roll", "gst_free_food", "gst_free"},
        {"hot meat pie", "taxable_food", "taxable"},
        {"takeaway coffee", "taxable_food", "taxable"},
        {"carton of beer", "taxable_alcohol", "taxable"},
        {"residential rent for a flat", "input_taxed_residential_rent", "input_taxed"},
        {"commercial rent", "taxable_property", "taxable"},
        {"life insurance premium", "input_taxed_financial", "input_taxed"},
        {"gold bullion", "input_taxed_precious_metals", "input_taxed"},
        {"long day childcare fees", "gst_free_childcare", "gst_free"},
        {"wheelchair", "gst_free_medical_aids", "gst_free"},
        {"laptop computer", "taxable_general", "taxable"},
    };
    for (const Case& c : cases) {
        const Classification result = classify(c.description, auKeywordRules(), "taxable_general");
        EXPECT_EQ(result.category, c.category) << c.description;
        EXPECT_EQ(findAuCategory(result.category)->treatment, c.treatment) << c.description;
    }
    EXPECT_DOUBLE_EQ(auGstRate("taxable"), 0.10);
    EXPECT_DOUBLE_EQ(auGstRate("gst_free"), 0.0);
    EXPECT_TRUE(auInputTaxCredits("gst_free"));
    EXPECT_FALSE(auInputTaxCredits("input_taxed"));
}

TEST(UsSalesTaxRates, SampleTableCoversStreamlinedStates) {
    const ZipRate* seattle = findZipRate("98101");
    ASSERT_NE(seattle, nullptr);
    EXPECT_NEAR(seattle->stateRate + seattle->countyRate + seattle->cityRate + seattle->districtRate, 0.1025, 1e-12);
    const ZipRate* minneapolis = findZipRate("55401");
    ASSERT_NE(minneapolis, nullptr);
    EXPECT_NEAR(minneapolis->stateRate + minneapolis->countyRate + minneapolis->cityRate + minneapolis->districtRate,
                0.09025, 1e-12);
    EXPECT_EQ(findZipRate("90210"), nullptr); // California is not a Streamlined state
    EXPECT_EQ(streamlinedStatus("TN"), "associate member");
    EXPECT_EQ(streamlinedStatus("WA"), "member");
}
