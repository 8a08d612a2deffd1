#include "core/registry/cataloguedata.h"

#include "core/regions.h"

namespace core::catalogue_data {

namespace {

// "Alberta (AB)": the name with its code, as the drop-downs show them.
std::vector<Option> regionOptions(std::span<const Region> regions) {
    std::vector<Option> options;
    options.reserve(regions.size());
    for (const Region& region : regions)
        options.push_back({std::string(region.name) + " (" + std::string(region.code) + ")", std::string(region.code)});
    return options;
}

} // namespace

const std::vector<Option>& canadianProvinces() {
    static const std::vector<Option> list = regionOptions(canadianRegions());
    return list;
}

const std::vector<Option>& australianStates() {
    static const std::vector<Option> list = regionOptions(australianRegions());
    return list;
}

const std::vector<Option>& americanStates() {
    static const std::vector<Option> list = regionOptions(americanRegions());
    return list;
}

const std::vector<Option>& holidayYears() {
    static const std::vector<Option> list = {
        {"2024", "2024"}, {"2025", "2025"}, {"2026", "2026"}, {"2027", "2027"}, {"2028", "2028"}};
    return list;
}

const std::vector<Option>& taxCategories() {
    static const std::vector<Option> list = {
        {"Auto-detect from the description", ""},
        {"General merchandise", "general"},
        {"Basic groceries", "groceries"},
        {"Printed books", "books"},
        {"E-books and digital books", "books_ebook"},
        {"Streaming media", "media_streaming"},
        {"Telecom and software services", "telecom_services"},
        {"Marketing and lead-generation services", "services_marketing"},
        {"Children's clothing and footwear", "clothing_children"},
        {"Adult clothing and footwear", "clothing_adult"},
        {"Prescription drugs", "drugs_prescription"},
        {"Feminine hygiene products", "hygiene_feminine"},
        {"Children's disposable diapers", "diapers_disposable"},
        {"Children's cloth diapers", "diapers_cloth"},
        {"Children's diapers (legacy)", "diapers_child"},
        {"Prepared food and snacks", "food_prepared"},
        {"Qualifying grocery-format snacks (Quebec)", "food_prepared_grocery"},
        {"Children's car seats and boosters", "carseats_child"},
        {"Bicycles", "bicycles"},
        {"Oral vitamins and dietary supplements", "vitamins"},
        {"Qualifying medical devices", "medical_devices"},
        {"Used vehicles, private sales", "vehicles_used_private"},
        {"New vehicles, dealer sales", "vehicles_new"},
        {"New zero-emission vehicles, dealer sales", "vehicles_zev"},
        {"New motorcycles, dealer sales", "vehicles_motorcycle"},
        {"New motorhomes, RVs and trailers, dealer sales", "vehicles_rv"},
        {"New commercial vehicles, dealer sales", "vehicles_commercial"},
        {"Vehicle parts, tires and accessories", "vehicle_parts"},
        {"Vehicle repair and maintenance services", "vehicle_services"},
        {"Vehicle leasing and rentals", "vehicle_leasing"},
        {"Liquor", "liquor"},
        {"Cannabis products", "cannabis"},
        {"Residential energy", "energy_residential"},
        {"Farm machinery and fishing gear", "farm_equipment"},
        {"Qualifying newspapers", "newspapers"},
        {"Vapour products", "vapour"},
        {"Tobacco products", "tobacco"},
        {"Motive fuel (gasoline, diesel)", "fuel_motive"},
        {"Aircraft", "aircraft"},
        {"Boats and vessels", "vessels"},
        {"Hotels and short-term accommodation", "accommodation"},
        {"Legal services", "services_legal"},
    };
    return list;
}

std::vector<Option> withNoChoice(std::string noChoiceLabel, const std::vector<Option>& list) {
    std::vector<Option> out;
    out.reserve(list.size() + 1);
    out.push_back({std::move(noChoiceLabel), ""});
    out.insert(out.end(), list.begin(), list.end());
    return out;
}

} // namespace core::catalogue_data
