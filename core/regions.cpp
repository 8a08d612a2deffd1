#include "core/regions.h"

#include <algorithm>
#include <array>

namespace core {

namespace {

constexpr auto kCanada = std::to_array<Region>({
    {"AB", "Alberta"},
    {"BC", "British Columbia"},
    {"MB", "Manitoba"},
    {"NB", "New Brunswick"},
    {"NL", "Newfoundland and Labrador"},
    {"NS", "Nova Scotia"},
    {"NT", "Northwest Territories"},
    {"NU", "Nunavut"},
    {"ON", "Ontario"},
    {"PE", "Prince Edward Island"},
    {"QC", "Quebec"},
    {"SK", "Saskatchewan"},
    {"YT", "Yukon"},
});

constexpr auto kAustralia = std::to_array<Region>({
    {"NSW", "New South Wales"},
    {"VIC", "Victoria"},
    {"QLD", "Queensland"},
    {"WA", "Western Australia"},
    {"SA", "South Australia"},
    {"TAS", "Tasmania"},
    {"ACT", "Australian Capital Territory"},
    {"NT", "Northern Territory"},
});

constexpr auto kUnitedStates = std::to_array<Region>({
    {"AL", "Alabama"},        {"AK", "Alaska"},         {"AZ", "Arizona"},
    {"AR", "Arkansas"},       {"CA", "California"},     {"CO", "Colorado"},
    {"CT", "Connecticut"},    {"DE", "Delaware"},       {"DC", "District of Columbia"},
    {"FL", "Florida"},        {"GA", "Georgia"},        {"HI", "Hawaii"},
    {"ID", "Idaho"},          {"IL", "Illinois"},       {"IN", "Indiana"},
    {"IA", "Iowa"},           {"KS", "Kansas"},         {"KY", "Kentucky"},
    {"LA", "Louisiana"},      {"ME", "Maine"},          {"MD", "Maryland"},
    {"MA", "Massachusetts"},  {"MI", "Michigan"},       {"MN", "Minnesota"},
    {"MS", "Mississippi"},    {"MO", "Missouri"},       {"MT", "Montana"},
    {"NE", "Nebraska"},       {"NV", "Nevada"},         {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},     {"NM", "New Mexico"},     {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"},   {"OH", "Ohio"},
    {"OK", "Oklahoma"},       {"OR", "Oregon"},         {"PA", "Pennsylvania"},
    {"RI", "Rhode Island"},   {"SC", "South Carolina"}, {"SD", "South Dakota"},
    {"TN", "Tennessee"},      {"TX", "Texas"},          {"UT", "Utah"},
    {"VT", "Vermont"},        {"VA", "Virginia"},       {"WA", "Washington"},
    {"WV", "West Virginia"},  {"WI", "Wisconsin"},      {"WY", "Wyoming"},
});

} // namespace

std::span<const Region> canadianRegions() {
    return kCanada;
}

std::span<const Region> australianRegions() {
    return kAustralia;
}

std::span<const Region> americanRegions() {
    return kUnitedStates;
}

const Region* findRegion(std::span<const Region> regions, std::string_view code) {
    const auto found = std::ranges::find(regions, code, &Region::code);
    return found == regions.end() ? nullptr : &*found;
}

std::string_view regionName(std::span<const Region> regions, std::string_view code) {
    const Region* region = findRegion(regions, code);
    return region ? region->name : std::string_view();
}

} // namespace core
