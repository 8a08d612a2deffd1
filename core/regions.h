#pragma once

#include <span>
#include <string_view>

namespace core {

/** @brief A province, territory or state: its postal abbreviation and its English name. */
struct Region {
    std::string_view code;
    std::string_view name;
};

/** Canada's 13 provinces and territories, in order of code. */
[[nodiscard]] std::span<const Region> canadianRegions();
/** Australia's 6 states and 2 territories: NSW, VIC, QLD, WA, SA, TAS, ACT, NT. */
[[nodiscard]] std::span<const Region> australianRegions();
/** The 50 states and the District of Columbia in order of name, DC after Delaware. */
[[nodiscard]] std::span<const Region> americanRegions();

/** The region with exactly this code, or null. */
[[nodiscard]] const Region* findRegion(std::span<const Region> regions, std::string_view code);
/** The name of the region with exactly this code, or "" when none has it. */
[[nodiscard]] std::string_view regionName(std::span<const Region> regions, std::string_view code);

} // namespace core
