#include "ca_categories.h"

#include "amounts.h"

#include <cstdlib>

namespace backend::salestax {

namespace {

using enum Treatment;

constexpr double kLuxuryVehicle = 100000;
constexpr double kLuxuryVessel = 250000;

// Treatment of each category as of 2025-04-01. hstRebate: the provincial part of HST is rebated
// at the till (Ontario on printed books, children's clothing, diapers, car seats, newspapers;
// the Atlantic provinces on books and, in NS and PE, children's clothing and diapers).
const std::vector<CaCategory>& table() {
    static const std::vector<CaCategory> categories = {
        {"general", "General merchandise", taxable, "", "", taxable},
        {"groceries", "Basic groceries", zeroRated, "", "*=0", zeroRated},
        {"books", "Printed books", taxable, "ON NS NB NL PE", "*=0", zeroRated, CaSpecial::none, 0, true},
        {"books_ebook", "E-books and digital books", taxable, "", "*=0", taxable},
        {"media_streaming", "Streaming media", taxable, "", "", taxable},
        {"telecom_services", "Telecom and software services", taxable, "", "", taxable},
        {"services_marketing", "Marketing and lead-generation services", taxable, "", "*=0", taxable},
        {"clothing_children", "Children's clothing and footwear", taxable, "ON NS PE", "*=0", taxable, CaSpecial::none,
         0, true},
        {"clothing_adult", "Adult clothing and footwear", taxable, "", "", taxable},
        {"drugs_prescription", "Prescription drugs", zeroRated, "", "*=0", zeroRated},
        {"hygiene_feminine", "Feminine hygiene products", zeroRated, "", "*=0", zeroRated},
        {"diapers_disposable", "Children's disposable diapers", taxable, "ON NS PE", "*=0", taxable, CaSpecial::none, 0,
         true},
        {"diapers_cloth", "Children's cloth diapers", taxable, "ON NS PE", "*=0", taxable, CaSpecial::none, 0, true},
        {"diapers_child", "Children's diapers (legacy)", taxable, "ON NS PE", "*=0", taxable, CaSpecial::none, 0, true},
        {"food_prepared", "Prepared food and snacks", taxable, "", "BC=0", taxable, CaSpecial::smallMeal, 0, true},
        {"food_prepared_grocery", "Qualifying grocery-format snacks (Quebec)", zeroRated, "", "*=0", zeroRated},
        {"carseats_child", "Children's car seats and boosters", taxable, "ON", "*=0", taxable, CaSpecial::none, 0,
         true},
        {"bicycles", "Bicycles", taxable, "", "BC=0", taxable},
        {"vitamins", "Oral vitamins and dietary supplements", taxable, "", "*=0", taxable},
        {"medical_devices", "Qualifying medical devices", zeroRated, "", "*=0", zeroRated},
        {"vehicles_used_private", "Used vehicles, private sales", exempt, "", "BC=0.12", taxable,
         CaSpecial::privateSale},
        {"vehicles_new", "New vehicles, dealer sales", taxable, "", "", taxable, CaSpecial::bcVehicleTiers,
         kLuxuryVehicle},
        {"vehicles_zev", "New zero-emission vehicles, dealer sales", taxable, "", "", taxable,
         CaSpecial::bcVehicleTiers, kLuxuryVehicle},
        {"vehicles_motorcycle", "New motorcycles, dealer sales", taxable, "", "", taxable, CaSpecial::bcVehicleTiers,
         kLuxuryVehicle},
        {"vehicles_rv", "New motorhomes, RVs and trailers, dealer sales", taxable, "", "", taxable},
        {"vehicles_commercial", "New commercial vehicles, dealer sales", taxable, "", "", taxable},
        {"vehicle_parts", "Vehicle parts, tires and accessories", taxable, "", "", taxable},
        {"vehicle_services", "Vehicle repair and maintenance services", taxable, "", "", taxable},
        {"vehicle_leasing", "Vehicle leasing and rentals", taxable, "", "", taxable},
        {"liquor", "Liquor", taxable, "", "BC=0.10 SK=0.10", taxable},
        {"cannabis", "Cannabis products", taxable, "", "", taxable},
        {"energy_residential", "Residential energy", taxable, "NS PE", "BC=0 MB=0", taxable},
        {"farm_equipment", "Farm machinery and fishing gear", zeroRated, "", "*=0", zeroRated},
        {"newspapers", "Qualifying newspapers", taxable, "ON", "*=0", taxable, CaSpecial::none, 0, true},
        {"vapour", "Vapour products", taxable, "", "BC=0.20", taxable},
        {"tobacco", "Tobacco products", taxable, "", "BC=0 SK=0", taxable},
        {"fuel_motive", "Motive fuel (gasoline, diesel)", taxable, "", "*=0", taxable},
        {"aircraft", "Aircraft", taxable, "", "", taxable, CaSpecial::none, kLuxuryVehicle},
        {"vessels", "Boats and vessels", taxable, "", "", taxable, CaSpecial::none, kLuxuryVessel},
        {"accommodation", "Hotels and short-term accommodation", taxable, "", "BC=0.08", taxable},
        {"services_legal", "Legal services", taxable, "", "MB=0", taxable},
    };
    return categories;
}

bool listed(std::string_view list, std::string_view code) {
    std::size_t pos = 0;
    while (pos < list.size()) {
        const std::size_t end = std::min(list.find(' ', pos), list.size());
        if (list.substr(pos, end - pos) == code)
            return true;
        pos = end + 1;
    }
    return false;
}

/** The override a pst rule sets for a province ("*" covers all), or a negative value for none. */
double pstOverride(std::string_view rule, std::string_view province) {
    std::size_t pos = 0;
    while (pos < rule.size()) {
        const std::size_t end = std::min(rule.find(' ', pos), rule.size());
        const std::string_view token = rule.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t eq = token.find('=');
        const std::string_view who = token.substr(0, eq);
        if (who == "*" || who == province)
            return std::strtod(std::string(token.substr(eq + 1)).c_str(), nullptr);
    }
    return -1;
}

} // namespace

std::string_view treatmentCode(Treatment treatment) {
    switch (treatment) {
    case Treatment::taxable:
        return "taxable";
    case Treatment::zeroRated:
        return "zero_rated";
    case Treatment::exempt:
        return "exempt";
    }
    return "taxable";
}

const std::vector<CaCategory>& caCategories() {
    return table();
}

const CaCategory* findCaCategory(std::string_view code) {
    for (const CaCategory& category : table())
        if (category.code == code)
            return &category;
    return nullptr;
}

double categoryPstRate(const CaCategory& category, std::string_view province, double generalRate) {
    const double rate = pstOverride(category.pst, province);
    return rate < 0 ? generalRate : rate;
}

bool rebatesHst(const CaCategory& category, std::string_view province) {
    return listed(category.hstRebate, province);
}

std::string provincialSummary(const CaCategory& category) {
    if (category.special == CaSpecial::privateSale)
        return "Provincial tax paid at registration";
    std::string summary;
    auto add = [&](const std::string& part) { summary += (summary.empty() ? "" : "; ") + part; };
    if (!category.hstRebate.empty())
        add("HST rebate " + std::string(category.hstRebate));

    static constexpr std::pair<std::string_view, double> pstProvinces[] = {{"BC", 0.07}, {"SK", 0.06}, {"MB", 0.07}};
    int charged = 0;
    int general = 0;
    std::string deviations;
    for (const auto& [province, rate] : pstProvinces) {
        const double applied = categoryPstRate(category, province, rate);
        charged += applied > 0 ? 1 : 0;
        general += applied == rate ? 1 : 0;
        if (applied != rate)
            deviations += (deviations.empty() ? "" : ", ") + std::string(province) + " " +
                          (applied > 0 ? percentText(applied) : std::string("none"));
    }
    if (general == 3)
        add(category.special == CaSpecial::bcVehicleTiers ? "PST (BC by price)" : "PST");
    else if (charged == 0)
        add("no PST");
    else
        add("PST " + deviations);

    add(category.qst == Treatment::taxable ? "QST" : category.qst == Treatment::zeroRated ? "QST 0%" : "no QST");
    return summary == "PST; QST" ? "PST and QST apply" : summary;
}

} // namespace backend::salestax
