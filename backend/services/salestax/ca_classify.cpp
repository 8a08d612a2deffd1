#include "ca_classify.h"

#include <vector>

namespace backend::salestax {
// clang-format off

namespace {

// Phrases that point to each category; weight 3 decides alone, 1 only hints.
const std::vector<KeywordRule>& caRules() {
    static const std::vector<KeywordRule> rules = {
        {"groceries", "grocery", 2}, {"groceries", "groceries", 3}, {"groceries", "frozen", 2}, {"groceries", "milk", 3},
        {"groceries", "bread", 2}, {"groceries", "egg", 3}, {"groceries", "flour", 3}, {"groceries", "rice", 2},
        {"groceries", "pasta", 2}, {"groceries", "cereal", 2}, {"groceries", "vegetable", 3}, {"groceries", "fruit", 2},
        {"groceries", "apple", 2}, {"groceries", "banana", 3}, {"groceries", "meat", 2}, {"groceries", "beef", 2},
        {"groceries", "pork", 2}, {"groceries", "chicken", 1}, {"groceries", "fish", 1}, {"groceries", "cheese", 2},
        {"groceries", "butter", 2}, {"groceries", "yogurt", 2}, {"groceries", "coffee beans", 3}, {"groceries", "tea", 1},
        {"groceries", "produce", 2}, {"groceries", "infant formula", 3}, {"groceries", "baby formula", 3},
        {"groceries", "cooking oil", 3}, {"groceries", "frozen pizza", 3}, {"groceries", "baby food", 3}, {"groceries", "sugar", 2}, {"groceries", "peanut butter", 3},
        {"books", "book", 2}, {"books", "novel", 2}, {"books", "textbook", 3}, {"books", "hardcover", 3},
        {"books", "paperback", 3}, {"books", "printed book", 3}, {"books", "picture book", 3}, {"books", "atlas", 2},
        {"books_ebook", "ebook", 4}, {"books_ebook", "e book", 4}, {"books_ebook", "digital book", 4},
        {"books_ebook", "electronic book", 4}, {"books_ebook", "audiobook", 3}, {"books_ebook", "kindle", 2},
        {"media_streaming", "streaming", 3}, {"media_streaming", "netflix", 3}, {"media_streaming", "spotify", 3},
        {"media_streaming", "video on demand", 3}, {"media_streaming", "movie rental", 2},
        {"media_streaming", "digital movie", 2}, {"media_streaming", "subscription", 1},
        {"telecom_services", "phone plan", 3}, {"telecom_services", "mobile plan", 3}, {"telecom_services", "internet", 2},
        {"telecom_services", "telecom", 3}, {"telecom_services", "software", 2}, {"telecom_services", "saas", 3},
        {"telecom_services", "cloud storage", 3}, {"telecom_services", "web hosting", 3}, {"telecom_services", "wireless", 2},
        {"services_marketing", "marketing", 3}, {"services_marketing", "advertising", 3},
        {"services_marketing", "lead generation", 3}, {"services_marketing", "leads", 2}, {"services_marketing", "seo", 3},
        {"services_marketing", "ad campaign", 3},
        {"clothing_children", "onesie", 3}, {"clothing_children", "romper", 3}, {"clothing_children", "sleeper", 2},
        {"clothing_children", "baby clothes", 3}, {"clothing_children", "kids clothes", 3},
        {"clothing_children", "baby", 1}, {"clothing_children", "kids", 1}, {"clothing_children", "toddler", 1},
        {"clothing_children", "infant", 1},
        {"clothing_adult", "shirt", 2}, {"clothing_adult", "t shirt", 2}, {"clothing_adult", "pants", 2},
        {"clothing_adult", "jeans", 2}, {"clothing_adult", "dress", 2}, {"clothing_adult", "jacket", 2},
        {"clothing_adult", "coat", 2}, {"clothing_adult", "sock", 2}, {"clothing_adult", "shoe", 2},
        {"clothing_adult", "boot", 2}, {"clothing_adult", "sweater", 2}, {"clothing_adult", "hoodie", 2},
        {"clothing_adult", "clothing", 2}, {"clothing_adult", "apparel", 2}, {"clothing_adult", "footwear", 2},
        {"clothing_adult", "cotton", 1},
        {"drugs_prescription", "prescription", 3}, {"drugs_prescription", "prescribed", 3},
        {"drugs_prescription", "insulin", 3}, {"drugs_prescription", "antibiotic", 2}, {"drugs_prescription", "rx", 2},
        {"hygiene_feminine", "tampon", 3}, {"hygiene_feminine", "sanitary pad", 3}, {"hygiene_feminine", "menstrual", 3},
        {"hygiene_feminine", "feminine hygiene", 3}, {"hygiene_feminine", "panty liner", 3},
        {"hygiene_feminine", "period underwear", 3},
        {"diapers_disposable", "diaper", 3}, {"diapers_disposable", "nappy", 2}, {"diapers_disposable", "nappies", 2},
        {"diapers_disposable", "training pants", 3}, {"diapers_disposable", "pull ups", 2},
        {"diapers_cloth", "cloth diaper", 6}, {"diapers_cloth", "reusable diaper", 6},
        {"food_prepared", "restaurant", 3}, {"food_prepared", "meal", 2}, {"food_prepared", "takeout", 3},
        {"food_prepared", "take out", 3}, {"food_prepared", "sandwich", 2}, {"food_prepared", "burger", 3},
        {"food_prepared", "pizza", 2}, {"food_prepared", "hot dog", 3}, {"food_prepared", "fries", 3},
        {"food_prepared", "poutine", 3}, {"food_prepared", "latte", 3}, {"food_prepared", "cup of coffee", 3},
        {"food_prepared", "chips", 2}, {"food_prepared", "candy", 3}, {"food_prepared", "chocolate bar", 3},
        {"food_prepared", "soft drink", 3}, {"food_prepared", "soda", 3}, {"food_prepared", "energy drink", 3},
        {"food_prepared", "snack", 2}, {"food_prepared", "donut", 2}, {"food_prepared", "muffin", 2},
        {"food_prepared", "catering", 3}, {"food_prepared", "sushi", 2}, {"food_prepared", "rotisserie", 2},
        {"food_prepared_grocery", "dozen", 2}, {"food_prepared_grocery", "multipack", 2},
        {"carseats_child", "car seat", 3}, {"carseats_child", "booster seat", 3}, {"carseats_child", "infant seat", 3},
        {"carseats_child", "child seat", 3},
        {"bicycles", "bicycle", 3}, {"bicycles", "bike", 3}, {"bicycles", "ebike", 3}, {"bicycles", "e bike", 3},
        {"bicycles", "tricycle", 2},
        {"vitamins", "vitamin", 3}, {"vitamins", "multivitamin", 3}, {"vitamins", "supplement", 2},
        {"vitamins", "fish oil", 3}, {"vitamins", "probiotic", 3}, {"vitamins", "protein powder", 2},
        {"medical_devices", "wheelchair", 3}, {"medical_devices", "hearing aid", 3}, {"medical_devices", "crutch", 3},
        {"medical_devices", "glucose meter", 3}, {"medical_devices", "eyeglasses", 3},
        {"medical_devices", "prescription glasses", 3}, {"medical_devices", "contact lens", 3},
        {"medical_devices", "cpap", 3}, {"medical_devices", "mobility scooter", 4}, {"medical_devices", "prosthetic", 3},
        {"medical_devices", "ostomy", 3}, {"medical_devices", "insulin pump", 4},
        {"vehicles_used_private", "private sale", 3}, {"vehicles_used_private", "private seller", 3},
        {"vehicles_used_private", "privately", 3}, {"vehicles_used_private", "used car", 3},
        {"vehicles_used_private", "used truck", 3}, {"vehicles_used_private", "used vehicle", 3},
        {"vehicles_new", "new car", 3}, {"vehicles_new", "new truck", 3}, {"vehicles_new", "new vehicle", 3},
        {"vehicles_new", "car", 1}, {"vehicles_new", "truck", 1}, {"vehicles_new", "suv", 2}, {"vehicles_new", "sedan", 2},
        {"vehicles_new", "minivan", 2}, {"vehicles_new", "pickup", 2}, {"vehicles_new", "dealer", 2},
        {"vehicles_new", "dealership", 2},
        {"vehicles_zev", "electric vehicle", 4}, {"vehicles_zev", "electric car", 4}, {"vehicles_zev", "ev", 2},
        {"vehicles_zev", "tesla", 3}, {"vehicles_zev", "zero emission", 4}, {"vehicles_zev", "plug in hybrid", 4},
        {"vehicles_motorcycle", "motorcycle", 3}, {"vehicles_motorcycle", "motorbike", 3},
        {"vehicles_motorcycle", "dirt bike", 4}, {"vehicles_motorcycle", "harley", 3},
        {"vehicles_rv", "rv", 3}, {"vehicles_rv", "motorhome", 3}, {"vehicles_rv", "motor home", 3},
        {"vehicles_rv", "camper", 3}, {"vehicles_rv", "travel trailer", 3}, {"vehicles_rv", "fifth wheel", 3},
        {"vehicles_rv", "recreational vehicle", 3},
        {"vehicles_commercial", "commercial vehicle", 3}, {"vehicles_commercial", "cube van", 3},
        {"vehicles_commercial", "box truck", 3}, {"vehicles_commercial", "dump truck", 3},
        {"vehicles_commercial", "semi truck", 3}, {"vehicles_commercial", "tractor trailer", 6},
        {"vehicles_commercial", "cargo van", 3},
        {"vehicle_parts", "tire", 3}, {"vehicle_parts", "brake pad", 3}, {"vehicle_parts", "car battery", 3},
        {"vehicle_parts", "auto parts", 3}, {"vehicle_parts", "car parts", 3}, {"vehicle_parts", "wiper blade", 3},
        {"vehicle_parts", "motor oil", 3}, {"vehicle_parts", "muffler", 3},
        {"vehicle_services", "oil change", 3}, {"vehicle_services", "car repair", 3}, {"vehicle_services", "auto repair", 3},
        {"vehicle_services", "brake repair", 3}, {"vehicle_services", "mechanic", 3},
        {"vehicle_services", "wheel alignment", 3}, {"vehicle_services", "car wash", 2}, {"vehicle_services", "body shop", 3},
        {"vehicle_leasing", "lease", 2}, {"vehicle_leasing", "leasing", 3}, {"vehicle_leasing", "car rental", 3},
        {"vehicle_leasing", "rent a car", 3}, {"vehicle_leasing", "truck rental", 3},
        {"liquor", "beer", 3}, {"liquor", "wine", 3}, {"liquor", "vodka", 3}, {"liquor", "whisky", 3},
        {"liquor", "whiskey", 3}, {"liquor", "rum", 3}, {"liquor", "gin", 3}, {"liquor", "liquor", 3},
        {"liquor", "spirits", 2}, {"liquor", "cider", 2}, {"liquor", "alcohol", 3}, {"liquor", "champagne", 3},
        {"liquor", "tequila", 3},
        {"cannabis", "cannabis", 3}, {"cannabis", "marijuana", 3}, {"cannabis", "weed", 2}, {"cannabis", "pre roll", 3},
        {"cannabis", "thc", 3}, {"cannabis", "cbd", 2},
        {"energy_residential", "electricity", 3}, {"energy_residential", "home heating", 3},
        {"energy_residential", "heating oil", 3}, {"energy_residential", "furnace oil", 3},
        {"energy_residential", "natural gas", 4}, {"energy_residential", "propane", 2}, {"energy_residential", "firewood", 2},
        {"energy_residential", "hydro bill", 3}, {"energy_residential", "electric bill", 3},
        {"farm_equipment", "tractor", 3}, {"farm_equipment", "combine harvester", 3}, {"farm_equipment", "farm equipment", 3},
        {"farm_equipment", "farm machinery", 3}, {"farm_equipment", "baler", 3}, {"farm_equipment", "seeder", 3},
        {"farm_equipment", "fishing net", 3}, {"farm_equipment", "fishing gear", 3}, {"farm_equipment", "grain auger", 3},
        {"newspapers", "newspaper", 3}, {"newspapers", "daily paper", 3},
        {"vapour", "vape", 3}, {"vapour", "vaping", 3}, {"vapour", "e cigarette", 6}, {"vapour", "e liquid", 3},
        {"tobacco", "cigarette", 3}, {"tobacco", "cigar", 3}, {"tobacco", "tobacco", 3},
        {"fuel_motive", "gasoline", 3}, {"fuel_motive", "diesel", 3}, {"fuel_motive", "petrol", 3},
        {"fuel_motive", "motor fuel", 3}, {"fuel_motive", "fuel", 2}, {"fuel_motive", "gas", 1},
        {"aircraft", "aircraft", 3}, {"aircraft", "airplane", 3}, {"aircraft", "plane", 2}, {"aircraft", "helicopter", 3},
        {"aircraft", "private jet", 3},
        {"vessels", "boat", 3}, {"vessels", "yacht", 3}, {"vessels", "sailboat", 3}, {"vessels", "kayak", 2},
        {"vessels", "canoe", 2}, {"vessels", "jet ski", 3}, {"vessels", "pontoon", 3}, {"vessels", "vessel", 2},
        {"accommodation", "hotel", 3}, {"accommodation", "motel", 3}, {"accommodation", "airbnb", 3},
        {"accommodation", "short term rental", 3}, {"accommodation", "bed and breakfast", 3},
        {"accommodation", "lodging", 3}, {"accommodation", "accommodation", 3}, {"accommodation", "hostel", 3},
        {"accommodation", "vacation rental", 3},
        {"services_legal", "lawyer", 3}, {"services_legal", "legal", 2}, {"services_legal", "attorney", 3},
        {"services_legal", "notary", 3}, {"services_legal", "paralegal", 3},
    };
    return rules;
}

// Words that make clothing children's clothing.
constexpr std::string_view kChildWords[] = {"baby", "infant", "toddler", "kids", "kid", "child", "children",
                                            "childrens", "boys", "girls", "youth"};

bool isFood(std::string_view category) {
    return category == "groceries" || category == "food_prepared" || category == "food_prepared_grocery";
}

} // namespace

Classification classifyCaProduct(std::string_view description, bool grocery, bool heated) {
    Classification result = classify(description, caRules(), "general");
    const std::string words = normalizedWords(description);
    if (result.category == "clothing_adult") {
        for (std::string_view word : kChildWords) {
            if (containsPhrase(words, word)) {
                result.category = "clothing_children";
                result.matched.emplace_back(word);
                break;
            }
        }
    }
    if (heated && isFood(result.category)) {
        result.category = "food_prepared";
        result.matched.emplace_back("served heated");
    } else if (grocery && result.category == "food_prepared") {
        result.category = "food_prepared_grocery";
        result.matched.emplace_back("sold in grocery format");
    }
    return result;
}

// clang-format on
} // namespace backend::salestax
