#pragma once

#include <array>
#include <span>
#include <string_view>

namespace backend::bn {

/** @brief One corporation of the sample federal registry (fictional entries for local development). */
struct CaCorporation {
    std::string_view corporationNumber; // seven digits
    std::string_view name;
    std::array<std::string_view, 2> businessNames; // other registered names; unused places are empty
    std::string_view status;                       // "active" or "dissolved"
    std::string_view incorporated;                 // ISO date
    std::string_view province;                     // registered office
    std::string_view bn;                           // nine-digit business number root
};

/** Every corporation of the sample registry, in corporation-number order. */
[[nodiscard]] std::span<const CaCorporation> caCorporations();

} // namespace backend::bn
