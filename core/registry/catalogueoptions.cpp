#include "core/registry/cataloguedata.h"

namespace core::catalogue_data {

const std::vector<Option>& canadianProvinces() {
    static const std::vector<Option> list = {
        {"Alberta (AB)", "AB"},
        {"British Columbia (BC)", "BC"},
        {"Manitoba (MB)", "MB"},
        {"New Brunswick (NB)", "NB"},
        {"Newfoundland and Labrador (NL)", "NL"},
        {"Nova Scotia (NS)", "NS"},
        {"Northwest Territories (NT)", "NT"},
        {"Nunavut (NU)", "NU"},
        {"Ontario (ON)", "ON"},
        {"Prince Edward Island (PE)", "PE"},
        {"Quebec (QC)", "QC"},
        {"Saskatchewan (SK)", "SK"},
        {"Yukon (YT)", "YT"},
    };
    return list;
}

const std::vector<Option>& australianStates() {
    static const std::vector<Option> list = {
        {"New South Wales (NSW)", "NSW"},
        {"Victoria (VIC)", "VIC"},
        {"Queensland (QLD)", "QLD"},
        {"Western Australia (WA)", "WA"},
        {"South Australia (SA)", "SA"},
        {"Tasmania (TAS)", "TAS"},
        {"Australian Capital Territory (ACT)", "ACT"},
        {"Northern Territory (NT)", "NT"},
    };
    return list;
}

const std::vector<Option>& americanStates() {
    static const std::vector<Option> list = {
        {"Alabama (AL)", "AL"},        {"Alaska (AK)", "AK"},         {"Arizona (AZ)", "AZ"},
        {"Arkansas (AR)", "AR"},       {"California (CA)", "CA"},     {"Colorado (CO)", "CO"},
        {"Connecticut (CT)", "CT"},    {"Delaware (DE)", "DE"},       {"District of Columbia (DC)", "DC"},
        {"Florida (FL)", "FL"},        {"Georgia (GA)", "GA"},        {"Hawaii (HI)", "HI"},
        {"Idaho (ID)", "ID"},          {"Illinois (IL)", "IL"},       {"Indiana (IN)", "IN"},
        {"Iowa (IA)", "IA"},           {"Kansas (KS)", "KS"},         {"Kentucky (KY)", "KY"},
        {"Louisiana (LA)", "LA"},      {"Maine (ME)", "ME"},          {"Maryland (MD)", "MD"},
        {"Massachusetts (MA)", "MA"},  {"Michigan (MI)", "MI"},       {"Minnesota (MN)", "MN"},
        {"Mississippi (MS)", "MS"},    {"Missouri (MO)", "MO"},       {"Montana (MT)", "MT"},
        {"Nebraska (NE)", "NE"},       {"Nevada (NV)", "NV"},         {"New Hampshire (NH)", "NH"},
        {"New Jersey (NJ)", "NJ"},     {"New Mexico (NM)", "NM"},     {"New York (NY)", "NY"},
        {"North Carolina (NC)", "NC"}, {"North Dakota (ND)", "ND"},   {"Ohio (OH)", "OH"},
        {"Oklahoma (OK)", "OK"},       {"Oregon (OR)", "OR"},         {"Pennsylvania (PA)", "PA"},
        {"Rhode Island (RI)", "RI"},   {"South Carolina (SC)", "SC"}, {"South Dakota (SD)", "SD"},
        {"Tennessee (TN)", "TN"},      {"Texas (TX)", "TX"},          {"Utah (UT)", "UT"},
        {"Vermont (VT)", "VT"},        {"Virginia (VA)", "VA"},       {"Washington (WA)", "WA"},
        {"West Virginia (WV)", "WV"},  {"Wisconsin (WI)", "WI"},      {"Wyoming (WY)", "WY"},
    };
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
