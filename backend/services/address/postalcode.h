#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend::address {

/** @brief A Canadian postal code in upper case: its forward sortation area and, when given, its local delivery unit. */
struct PostalCode {
    std::string fsa; // "V6B"
    std::string ldu; // "1A1", or "" when only the FSA was given

    /** "V6B 1A1", or the FSA alone. */
    [[nodiscard]] std::string text() const { return ldu.empty() ? fsa : fsa + " " + ldu; }
};

/** The shape A1A 1A1 (space optional, any letter case) or, when `allowFsa`, A1A alone; none otherwise. */
[[nodiscard]] std::optional<PostalCode> parsePostalCode(std::string_view text, bool allowFsa);

/** Why a well-shaped code is never issued (letters D F I O Q U anywhere, W or Z first), or none. */
[[nodiscard]] std::optional<std::string> postalCodeProblem(const PostalCode& code);

/** The provinces or territories an FSA belongs to, by its first letter (X splits into NT and NU). */
[[nodiscard]] std::vector<std::string_view> provincesOfFsa(std::string_view fsa);

/** @brief How hard an FSA is to reach by ordinary parcel services. */
struct Remoteness {
    bool remote = false;
    std::string_view area;          // "urban", "rural" or "remote"
    std::string_view surchargeRisk; // "low", "medium" or "high"
    std::string_view region;        // named region for remote FSAs, else ""
};

[[nodiscard]] Remoteness remotenessOf(std::string_view fsa);

} // namespace backend::address
