#include "postalcode.h"

#include <cctype>

namespace backend::address {

namespace {

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool letterDigitLetter(std::string_view s) {
    return s.size() == 3 && isLetter(s[0]) && isDigit(s[1]) && isLetter(s[2]);
}
bool digitLetterDigit(std::string_view s) {
    return s.size() == 3 && isDigit(s[0]) && isLetter(s[1]) && isDigit(s[2]);
}

struct RemoteFsa {
    std::string_view fsa;
    std::string_view region;
};

// FSAs outside the territories that carriers treat as remote: fly-in, ferry or winter-road communities.
constexpr RemoteFsa kRemoteFsas[] = {
    {"A0P", "Labrador coast"},
    {"A0R", "Labrador"},
    {"G0G", "Côte-Nord and Basse-Côte-Nord, Quebec"},
    {"G4T", "Îles-de-la-Madeleine, Quebec"},
    {"J0M", "Nunavik and Eeyou Istchee, Quebec"},
    {"J0Y", "James Bay region, Quebec"},
    {"P0L", "Far North Ontario (James Bay coast)"},
    {"P0V", "Northwestern Ontario fly-in communities"},
    {"R0B", "Northern Manitoba"},
    {"S0J", "Northern Saskatchewan"},
    {"T0P", "Northeastern Alberta (Wood Buffalo)"},
    {"V0C", "Northern British Columbia"},
    {"V0T", "Haida Gwaii, British Columbia"},
};

} // namespace

std::optional<PostalCode> parsePostalCode(std::string_view text, bool allowFsa) {
    std::string compact;
    for (char c : text)
        if (c != ' ')
            compact += c;
    if (allowFsa && letterDigitLetter(compact))
        return PostalCode{upper(compact), ""};
    // At most one space, and only between the two halves.
    if (compact.size() != 6 || (text.size() != 6 && !(text.size() == 7 && text[3] == ' ')))
        return std::nullopt;
    const std::string_view fsa = std::string_view(compact).substr(0, 3);
    const std::string_view ldu = std::string_view(compact).substr(3);
    if (!letterDigitLetter(fsa) || !digitLetterDigit(ldu))
        return std::nullopt;
    return PostalCode{upper(fsa), upper(ldu)};
}

std::optional<std::string> postalCodeProblem(const PostalCode& code) {
    const std::string letters = code.text();
    for (char c : letters)
        if (std::string_view("DFIOQU").find(c) != std::string_view::npos)
            return std::string("Canadian postal codes never use the letter ") + c + ".";
    if (letters[0] == 'W' || letters[0] == 'Z')
        return std::string("No Canadian postal code starts with ") + letters[0] + ".";
    return std::nullopt;
}

std::vector<std::string_view> provincesOfFsa(std::string_view fsa) {
    switch (fsa.empty() ? ' ' : fsa[0]) {
    case 'A':
        return {"NL"};
    case 'B':
        return {"NS"};
    case 'C':
        return {"PE"};
    case 'E':
        return {"NB"};
    case 'G':
    case 'H':
    case 'J':
        return {"QC"};
    case 'K':
    case 'L':
    case 'M':
    case 'N':
    case 'P':
        return {"ON"};
    case 'R':
        return {"MB"};
    case 'S':
        return {"SK"};
    case 'T':
        return {"AB"};
    case 'V':
        return {"BC"};
    case 'X':
        if (fsa == "X0A" || fsa == "X0B" || fsa == "X0C")
            return {"NU"};
        if (fsa == "X0E" || fsa == "X0G" || fsa == "X1A")
            return {"NT"};
        return {"NT", "NU"};
    case 'Y':
        return {"YT"};
    default:
        return {};
    }
}

Remoteness remotenessOf(std::string_view fsa) {
    if (!fsa.empty() && (fsa[0] == 'X' || fsa[0] == 'Y'))
        return {true, "remote", "high", fsa[0] == 'Y' ? "Yukon" : "Northwest Territories and Nunavut"};
    for (const RemoteFsa& entry : kRemoteFsas)
        if (entry.fsa == fsa)
            return {true, "remote", "high", entry.region};
    // A zero in second place marks a rural FSA: delivery by rural route or post office.
    if (fsa.size() >= 2 && fsa[1] == '0')
        return {false, "rural", "medium", ""};
    return {false, "urban", "low", ""};
}

} // namespace backend::address
