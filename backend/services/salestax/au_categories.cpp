#include "au_categories.h"

namespace backend::salestax {
// clang-format off

// GST at 10% since 2000-07-01 under the A New Tax System (Goods and Services Tax) Act 1999.
const std::vector<AuCategory>& auCategories() {
    static const std::vector<AuCategory> categories = {
        {"taxable_general", "Most goods and services", "taxable", "clothing, electronics, cars, repairs, insurance"},
        {"taxable_food", "Prepared food, snacks and confectionery", "taxable", "takeaway, hot food, cakes, chips, soft drinks"},
        {"taxable_alcohol", "Alcoholic drinks", "taxable", "beer, wine, spirits, cider"},
        {"taxable_digital", "Digital products and imported services", "taxable", "streaming, software, apps, e-books"},
        {"taxable_property", "New homes and commercial property", "taxable", "new homes, commercial rent and sales"},
        {"gst_free_food", "Basic food", "gst_free", "bread, milk, fruit, vegetables, meat, eggs"},
        {"gst_free_health", "Health services and prescription medicines", "gst_free",
         "doctors, hospitals, dental, PBS medicines"},
        {"gst_free_medical_aids", "Medical aids and appliances", "gst_free", "wheelchairs, hearing aids, crutches"},
        {"gst_free_sanitary", "Menstrual and sanitary products", "gst_free", "tampons, pads, menstrual cups"},
        {"gst_free_education", "Education courses and course materials", "gst_free", "school and uni fees, TAFE, preschool"},
        {"gst_free_childcare", "Approved child care", "gst_free", "long day care, family day care, OSHC"},
        {"gst_free_exports", "Exports and international travel", "gst_free", "exported goods, international flights"},
        {"gst_free_water", "Water, sewerage and drainage", "gst_free", "water rates, sewerage, drainage"},
        {"gst_free_other", "Other GST-free supplies", "gst_free", "going concerns, farmland, religious services"},
        {"input_taxed_financial", "Financial supplies", "input_taxed", "loans, bank fees, shares, life insurance"},
        {"input_taxed_residential_rent", "Residential rent", "input_taxed", "renting a house or flat"},
        {"input_taxed_residential_sale", "Sale of existing homes", "input_taxed", "selling a home that is not new"},
        {"input_taxed_precious_metals", "Precious metals after their first supply", "input_taxed",
         "investment gold, silver, platinum"},
    };
    return categories;
}

const AuCategory* findAuCategory(std::string_view code) {
    for (const AuCategory& category : auCategories())
        if (category.code == code)
            return &category;
    return nullptr;
}

const std::vector<KeywordRule>& auKeywordRules() {
    static const std::vector<KeywordRule> rules = {
        {"gst_free_food", "bread", 3}, {"gst_free_food", "bread roll", 3}, {"gst_free_food", "milk", 3},
        {"gst_free_food", "egg", 3}, {"gst_free_food", "fruit", 3}, {"gst_free_food", "vegetable", 3},
        {"gst_free_food", "meat", 2}, {"gst_free_food", "seafood", 2}, {"gst_free_food", "fish", 1},
        {"gst_free_food", "chicken", 1}, {"gst_free_food", "rice", 2}, {"gst_free_food", "pasta", 2},
        {"gst_free_food", "flour", 3}, {"gst_free_food", "cereal", 2}, {"gst_free_food", "cheese", 2},
        {"gst_free_food", "butter", 2}, {"gst_free_food", "yoghurt", 2}, {"gst_free_food", "yogurt", 2},
        {"gst_free_food", "tea", 2}, {"gst_free_food", "coffee beans", 3}, {"gst_free_food", "ground coffee", 3},
        {"gst_free_food", "instant coffee", 3}, {"gst_free_food", "bottled water", 3}, {"gst_free_food", "baby food", 3},
        {"gst_free_food", "infant formula", 3}, {"gst_free_food", "fresh", 2}, {"gst_free_food", "grocery", 2},
        {"gst_free_food", "groceries", 2}, {"gst_free_food", "cooking oil", 3}, {"gst_free_food", "honey", 2},
        {"gst_free_food", "apple", 3}, {"gst_free_food", "banana", 3}, {"gst_free_food", "potato", 3},
        {"taxable_food", "restaurant", 3}, {"taxable_food", "takeaway", 3}, {"taxable_food", "take away", 3},
        {"taxable_food", "hot food", 3}, {"taxable_food", "hot", 2}, {"taxable_food", "meal", 2},
        {"taxable_food", "pie", 2}, {"taxable_food", "pizza", 2}, {"taxable_food", "burger", 3},
        {"taxable_food", "sandwich", 2}, {"taxable_food", "chips", 2}, {"taxable_food", "lollies", 3},
        {"taxable_food", "lolly", 3}, {"taxable_food", "confectionery", 3}, {"taxable_food", "chocolate", 2},
        {"taxable_food", "soft drink", 3}, {"taxable_food", "soda", 2}, {"taxable_food", "ice cream", 3},
        {"taxable_food", "cake", 3}, {"taxable_food", "pastry", 3}, {"taxable_food", "pastries", 3},
        {"taxable_food", "doughnut", 3}, {"taxable_food", "donut", 3}, {"taxable_food", "muffin", 2},
        {"taxable_food", "cafe", 2}, {"taxable_food", "catering", 3}, {"taxable_food", "energy drink", 3},
        {"taxable_food", "biscuit", 2},
        {"taxable_alcohol", "beer", 3}, {"taxable_alcohol", "wine", 3}, {"taxable_alcohol", "spirits", 3},
        {"taxable_alcohol", "vodka", 3}, {"taxable_alcohol", "whisky", 3}, {"taxable_alcohol", "alcohol", 3},
        {"taxable_alcohol", "cider", 3}, {"taxable_alcohol", "champagne", 3}, {"taxable_alcohol", "rum", 3},
        {"taxable_alcohol", "gin", 3},
        {"taxable_digital", "streaming", 3}, {"taxable_digital", "netflix", 3}, {"taxable_digital", "spotify", 3},
        {"taxable_digital", "software", 2}, {"taxable_digital", "app", 1}, {"taxable_digital", "ebook", 3},
        {"taxable_digital", "e book", 3}, {"taxable_digital", "online game", 2}, {"taxable_digital", "cloud storage", 3},
        {"taxable_property", "new home", 3}, {"taxable_property", "new apartment", 3}, {"taxable_property", "off the plan", 3},
        {"taxable_property", "commercial property", 3}, {"taxable_property", "commercial rent", 4},
        {"taxable_property", "office lease", 3}, {"taxable_property", "shop lease", 3},
        {"taxable_general", "insurance", 2}, {"taxable_general", "car insurance", 3}, {"taxable_general", "home insurance", 3},
        {"gst_free_health", "doctor", 3}, {"gst_free_health", "gp", 2}, {"gst_free_health", "hospital", 3},
        {"gst_free_health", "dental", 3}, {"gst_free_health", "dentist", 3}, {"gst_free_health", "physiotherapy", 3},
        {"gst_free_health", "physio", 3}, {"gst_free_health", "chiropractor", 3}, {"gst_free_health", "optometrist", 3},
        {"gst_free_health", "psychologist", 3}, {"gst_free_health", "prescription", 3}, {"gst_free_health", "pbs", 3},
        {"gst_free_health", "pathology", 3}, {"gst_free_health", "ambulance", 3}, {"gst_free_health", "podiatry", 3},
        {"gst_free_health", "dietitian", 3}, {"gst_free_health", "speech therapy", 3}, {"gst_free_health", "osteopath", 3},
        {"gst_free_medical_aids", "wheelchair", 3}, {"gst_free_medical_aids", "hearing aid", 3},
        {"gst_free_medical_aids", "crutch", 3}, {"gst_free_medical_aids", "walking frame", 3},
        {"gst_free_medical_aids", "mobility scooter", 3}, {"gst_free_medical_aids", "prosthetic", 3},
        {"gst_free_medical_aids", "blood glucose", 3}, {"gst_free_medical_aids", "insulin pump", 3},
        {"gst_free_medical_aids", "cpap", 3}, {"gst_free_medical_aids", "ostomy", 3},
        {"gst_free_sanitary", "tampon", 3}, {"gst_free_sanitary", "sanitary pad", 3}, {"gst_free_sanitary", "menstrual", 3},
        {"gst_free_sanitary", "period underwear", 3}, {"gst_free_sanitary", "sanitary", 2},
        {"gst_free_education", "tuition", 3}, {"gst_free_education", "school fees", 3}, {"gst_free_education", "course", 2},
        {"gst_free_education", "university", 3}, {"gst_free_education", "tafe", 3}, {"gst_free_education", "preschool", 3},
        {"gst_free_education", "kindergarten", 2}, {"gst_free_education", "course fees", 3},
        {"gst_free_childcare", "childcare", 3}, {"gst_free_childcare", "child care", 3}, {"gst_free_childcare", "daycare", 3},
        {"gst_free_childcare", "day care", 3}, {"gst_free_childcare", "after school care", 3},
        {"gst_free_childcare", "vacation care", 3},
        {"gst_free_exports", "export", 3}, {"gst_free_exports", "exported", 3}, {"gst_free_exports", "international flight", 3},
        {"gst_free_exports", "international freight", 3}, {"gst_free_exports", "overseas", 2},
        {"gst_free_water", "water rates", 3}, {"gst_free_water", "water supply", 3}, {"gst_free_water", "sewerage", 3},
        {"gst_free_water", "drainage", 3}, {"gst_free_water", "water bill", 3},
        {"gst_free_other", "going concern", 3}, {"gst_free_other", "farmland", 3}, {"gst_free_other", "farm land", 3},
        {"gst_free_other", "religious service", 3}, {"gst_free_other", "church service", 3},
        {"input_taxed_financial", "loan", 3}, {"input_taxed_financial", "mortgage", 3}, {"input_taxed_financial", "interest", 2},
        {"input_taxed_financial", "bank fee", 3}, {"input_taxed_financial", "account keeping fee", 3},
        {"input_taxed_financial", "share", 2}, {"input_taxed_financial", "life insurance", 4},
        {"input_taxed_financial", "currency exchange", 3}, {"input_taxed_financial", "foreign exchange", 3},
        {"input_taxed_financial", "term deposit", 3}, {"input_taxed_financial", "dividend", 3},
        {"input_taxed_residential_rent", "rent", 2}, {"input_taxed_residential_rent", "residential rent", 3},
        {"input_taxed_residential_rent", "house rent", 3}, {"input_taxed_residential_rent", "apartment rent", 3},
        {"input_taxed_residential_rent", "residential lease", 3}, {"input_taxed_residential_rent", "tenancy", 3},
        {"input_taxed_residential_sale", "existing home", 3}, {"input_taxed_residential_sale", "established home", 3},
        {"input_taxed_residential_sale", "house sale", 3}, {"input_taxed_residential_sale", "sale of house", 3},
        {"input_taxed_residential_sale", "sell my house", 3},
        {"input_taxed_precious_metals", "bullion", 3}, {"input_taxed_precious_metals", "gold bar", 3},
        {"input_taxed_precious_metals", "investment gold", 3}, {"input_taxed_precious_metals", "platinum bar", 3},
    };
    return rules;
}

double auGstRate(std::string_view treatment) { return treatment == "taxable" ? kAuGstRate : 0.0; }

bool auInputTaxCredits(std::string_view treatment) { return treatment != "input_taxed"; }

// clang-format on
} // namespace backend::salestax
