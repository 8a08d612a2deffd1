#include "ca_registry.h"
#include "checks.h"
#include "routes.h"

#include "core/text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace backend::bn {
namespace {

/** @brief A business number: its nine-digit root and, for a program account, the program and reference. */
struct BusinessNumber {
    std::string root;
    std::string program;   // two letters, empty for a bare root
    std::string reference; // four digits, empty for a bare root
};

struct ProgramName {
    std::string_view code;
    std::string_view name;
};

constexpr auto kPrograms = std::to_array<ProgramName>({
    {"RC", "Corporate income tax"},
    {"RM", "Import-export"},
    {"RP", "Payroll deductions"},
    {"RR", "Registered charity"},
    {"RT", "GST/HST"},
    {"RZ", "Information returns"},
});

std::string withoutSpaces(std::string_view text) {
    std::string compact;
    for (const char c : text)
        if (c != ' ')
            compact += c;
    return compact;
}

bool isLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

std::optional<BusinessNumber> parseBusinessNumber(std::string_view text) {
    const std::string compact = core::asciiUpper(withoutSpaces(text));
    const std::string_view view = compact;
    if (compact.size() == 9 && allDigits(view))
        return BusinessNumber{compact, "", ""};
    if (compact.size() == 15 && allDigits(view.substr(0, 9)) && isLetter(compact[9]) && isLetter(compact[10]) &&
        allDigits(view.substr(11)))
        return BusinessNumber{compact.substr(0, 9), compact.substr(9, 2), compact.substr(11)};
    return std::nullopt;
}

/** Seven digits, also accepted in the older written form "123456-7". */
std::optional<std::string> parseCorporationNumber(std::string_view text) {
    std::string digits = withoutSpaces(text);
    if (digits.size() == 8 && digits[6] == '-')
        digits.erase(6, 1);
    if (digits.size() != 7 || !allDigits(digits))
        return std::nullopt;
    return digits;
}

std::vector<std::string_view> businessNames(const CaCorporation& corporation) {
    std::vector<std::string_view> names;
    std::ranges::copy_if(corporation.businessNames, std::back_inserter(names),
                         [](std::string_view n) { return !n.empty(); });
    return names;
}

core::Json corporationRecord(const CaCorporation& corporation) {
    core::Json record{{"name", corporation.name}, {"corporation_number", corporation.corporationNumber}};
    if (const auto names = businessNames(corporation); !names.empty())
        record["business_names"] = names;
    record["status"] = corporation.status;
    record["incorporated"] = corporation.incorporated;
    record["province"] = corporation.province;
    record["bn"] = corporation.bn;
    return record;
}

template <typename Match>
const CaCorporation* findCorporation(Match match) {
    const auto registry = caCorporations();
    const auto it = std::ranges::find_if(registry, match);
    return it == registry.end() ? nullptr : &*it;
}

/** Lower case for ASCII and for the Latin-1 letters of French names (À to Þ become à to þ). */
std::string foldCase(std::string_view text) {
    std::string folded = core::asciiLower(text);
    for (std::size_t i = 0; i + 1 < folded.size(); ++i) {
        const auto lead = static_cast<unsigned char>(folded[i]);
        const auto next = static_cast<unsigned char>(folded[i + 1]);
        if (lead == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
            folded[i + 1] = static_cast<char>(next + 0x20);
    }
    return folded;
}

/** Corporations whose name or one of whose business names contains the text, letter case aside. */
core::Json nameMatches(const std::string& name) {
    const std::string needle = foldCase(name);
    const auto contains = [&needle](std::string_view haystack) {
        return foldCase(haystack).find(needle) != std::string::npos;
    };
    core::Json matches = core::Json::array();
    for (const CaCorporation& corporation : caCorporations()) {
        if (contains(corporation.name) || std::ranges::any_of(businessNames(corporation), contains))
            matches.push_back({{"name", corporation.name},
                               {"corporation_number", corporation.corporationNumber},
                               {"bn", corporation.bn},
                               {"status", corporation.status}});
    }
    return matches;
}

/** Adds the check of the number to the answer; returns the registry's corporation with that number, if any. */
const CaCorporation* addBusinessNumberCheck(core::Json& answer, const BusinessNumber& number) {
    const bool checkDigitValid = luhnValid(number.root);
    answer["valid_format"] = true;
    answer["check_digit_valid"] = checkDigitValid;
    answer["bn"] = number.root;
    if (!number.program.empty()) {
        answer["program_account"] = number.root + " " + number.program + " " + number.reference;
        answer["program"] = number.program;
        if (const auto it = std::ranges::find(kPrograms, number.program, &ProgramName::code); it != kPrograms.end())
            answer["program_name"] = it->name;
        answer["reference_number"] = number.reference;
    }
    const CaCorporation* match =
        checkDigitValid ? findCorporation([&](const CaCorporation& c) { return c.bn == number.root; }) : nullptr;
    answer["registry_match"] = match != nullptr;
    return match;
}

} // namespace

core::Json caBusinessNumber(const ServiceRequest& request) {
    const std::string bnText = request.params.value("bn", std::string());
    const std::string numberText = request.params.value("corporation_number", std::string());
    const std::string name = request.params.value("name", std::string());
    if (bnText.empty() && numberText.empty() && name.empty())
        throw ServiceError(400, "Give a bn, a corporation_number or a name");

    const auto number = bnText.empty() ? std::nullopt : parseBusinessNumber(bnText);
    if (!bnText.empty() && !number)
        throw ServiceError(
            400, "bn must be a 9-digit business number or a 15-character program account such as 123456789RT0001",
            {{"valid_format", false}, {"check_digit_valid", false}});
    const auto corporationNumber = numberText.empty() ? std::nullopt : parseCorporationNumber(numberText);
    if (!numberText.empty() && !corporationNumber)
        throw ServiceError(400, "corporation_number must be a federal corporation number of 7 digits, such as 1234567");
    if (!name.empty() && core::utf16Length(name) < 2)
        throw ServiceError(400, "name must have at least 2 characters");

    core::Json answer = core::Json::object();
    const CaCorporation* byBn = number ? addBusinessNumberCheck(answer, *number) : nullptr;
    const CaCorporation* byNumber = nullptr;
    if (corporationNumber) {
        byNumber = findCorporation([&](const CaCorporation& c) { return c.corporationNumber == *corporationNumber; });
        answer["corporation_number_match"] = byNumber != nullptr;
    }
    if (byBn)
        answer["corporation"] = corporationRecord(*byBn);
    // Both numbers may name different corporations; each is then shown.
    if (byNumber && byNumber != byBn)
        answer[byBn ? "corporation_by_number" : "corporation"] = corporationRecord(*byNumber);

    core::Json matches = core::Json::array();
    if (!name.empty()) {
        matches = nameMatches(name);
        answer["searched_name"] = name;
        answer["match_count"] = matches.size();
        answer["matches"] = matches;
    }
    // Without a business number there is no check to report, so a search that finds nothing is a miss.
    if (!number && !byNumber && matches.empty()) {
        core::Json extra{{"registry_match", false}};
        if (!name.empty())
            extra["matches"] = core::Json::array();
        const std::string what = name.empty()        ? "the corporation number " + *corporationNumber
                                 : corporationNumber ? "that corporation number or name"
                                                     : "the name \"" + name + "\"";
        throw ServiceError(404, "No corporation in the sample registry matches " + what, std::move(extra));
    }
    answer["note"] =
        "Registry facts come from a compiled-in sample of fictional corporations, not from Corporations Canada.";
    answer["source"] = kSource;
    return answer;
}

} // namespace backend::bn
