#include "core/present/format.h"
#include "core/present/internal.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace core {
namespace {

using Dictionary = std::unordered_map<std::string_view, std::string_view>;

const Dictionary& labelDictionary() {
    static const Dictionary dictionary{
        {"name_en", "Name"},
        {"name_fr", "Name (French)"},
        {"gst_amount_on_100", "GST on $100"},
        {"total_with_tax", "Total"},
        {"total_tax", "Total tax"},
        {"tax_amount", "Total tax"},
        {"subtotal", "Amount"},
        {"payg_withholding", "PAYG withholding"},
        {"payg", "PAYG withholding"},
        {"super_guarantee", "Super guarantee"},
        {"is_business_day", "Business day"},
        {"is_holiday", "Public holiday"},
        {"result_date", "Result date"},
        {"next_business_day", "Next business day"},
        {"previous_business_day", "Previous business day"},
        {"business_days", "Business days"},
        {"calendar_days", "Calendar days"},
        {"statutory_count", "Statutory holidays"},
        {"public_count", "Public holidays"},
        {"category_label", "Category"},
        {"fsa", "Forward sortation area (FSA)"},
        {"plus4", "ZIP+4"},
        {"pay_periods", "Pay periods per year"},
        {"periods_per_year", "Periods per year"},
        {"credit_reduction_rate", "Credit reduction rate"},
        {"credit_reduction_state", "Credit reduction state"},
        {"credit_reduction_status", "Credit reduction status"},
        {"nonresident_alien", "Nonresident alien"},
        {"employee_contributions", "Employee contributions"},
        {"state_unemployment_tax", "State unemployment tax"},
        {"medicare_levy_estimate", "Medicare levy estimate"},
        {"superannuation", "Superannuation"},
        {"per_period", "Per period"},
        {"help_debt", "HELP debt repayment"},
    };
    return dictionary;
}

const Dictionary& valueDictionary() {
    static const Dictionary dictionary{
        {"gst-free", "GST-free"},
        {"gst_free", "GST-free"},
        {"input-taxed", "Input taxed"},
        {"input_taxed", "Input taxed"},
        {"out_of_scope", "Out of scope"},
        {"mixed_supply", "Mixed supply"},
        {"standard-rated", "Standard rated"},
        {"zero-rated", "Zero rated"},
    };
    return dictionary;
}

// Sorted, for binary search.
constexpr std::array<std::string_view, 30> kAcronyms{
    "abn", "acn", "ato",  "aud", "bn",   "cad", "cpp", "cra", "ei",  "ein",  "futa", "gst", "help", "hst", "id",
    "irs", "ote", "payg", "pst", "qpip", "qpp", "qst", "rst", "sdi", "suta", "tfn",  "ui",  "usd",  "whm", "zip",
};
static_assert(std::is_sorted(kAcronyms.begin(), kAcronyms.end()));

bool isAcronym(std::string_view lowerWord) {
    return std::binary_search(kAcronyms.begin(), kAcronyms.end(), lowerWord);
}

bool isLowerAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool isAsciiUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// Lower-case letters followed by digits ("cpp2") whose letters form an acronym.
bool isAcronymWithNumber(std::string_view piece) {
    std::size_t letters = 0;
    while (letters < piece.size() && piece[letters] >= 'a' && piece[letters] <= 'z')
        ++letters;
    if (letters == 0 || letters == piece.size())
        return false;
    for (std::size_t i = letters; i < piece.size(); ++i)
        if (piece[i] < '0' || piece[i] > '9')
            return false;
    return isAcronym(piece.substr(0, letters));
}

// Lower-case words joined by "_" or "-", at least two of them: ^[a-z0-9]+([_-][a-z0-9]+)+$
bool isDigitsAndHyphens(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

bool isCodeLike(std::string_view text) {
    std::size_t pos = 0;
    int words = 0;
    while (true) {
        const std::size_t start = pos;
        while (pos < text.size() && isLowerAlnum(text[pos]))
            ++pos;
        if (pos == start)
            return false;
        ++words;
        if (pos == text.size())
            return words >= 2;
        if (text[pos] != '_' && text[pos] != '-')
            return false;
        ++pos;
    }
}

template <typename IsSeparator, typename AppendPiece>
void forEachPiece(std::string_view text, IsSeparator isSeparator, AppendPiece appendPiece) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            if (i > start)
                appendPiece(text.substr(start, i - start));
            start = i + 1;
        }
    }
}

} // namespace

std::string humanizeLabel(std::string_view key) {
    const Dictionary& dictionary = labelDictionary();
    if (const auto found = dictionary.find(key); found != dictionary.end())
        return std::string(found->second);
    if (utf16Length(key) <= 5 && std::none_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
        std::any_of(key.begin(), key.end(), isAsciiUpperLetter))
        return std::string(key);

    std::string out;
    out.reserve(key.size());
    bool first = true;
    forEachPiece(
        key, [](char c) { return c == '_'; },
        [&](std::string_view piece) {
            if (!first)
                out.push_back(' ');
            if (isAcronym(asciiLower(piece)) || isAcronymWithNumber(piece))
                out.append(asciiUpper(piece));
            else if (first)
                out.append(present_detail::upperFirst(piece));
            else
                out.append(piece);
            first = false;
        });
    return first ? std::string(key) : out;
}

std::string humanizeValue(std::string_view value) {
    // Every text of the value dictionary is itself code-like and short, so testing the shape
    // first changes no result and spares the look-up for the plain texts that most values are.
    // A code-like text has no spaces, so only the length is left to check. Digits joined by
    // hyphens are identifiers (an EIN, a ZIP+4, a date), whose hyphens belong to them.
    if (value.size() > 40 || !isCodeLike(value) || isDigitsAndHyphens(value))
        return std::string(value);
    const Dictionary& dictionary = valueDictionary();
    if (const auto found = dictionary.find(value); found != dictionary.end())
        return std::string(found->second);

    std::string out;
    out.reserve(value.size());
    forEachPiece(
        value, [](char c) { return c == '_' || c == '-'; },
        [&](std::string_view piece) {
            if (!out.empty())
                out.push_back(' ');
            if (isAcronym(piece))
                out.append(asciiUpper(piece));
            else
                out.append(piece);
        });
    out[0] = char(out[0] >= 'a' && out[0] <= 'z' ? out[0] - 'a' + 'A' : out[0]);
    return out;
}

namespace present_detail {

std::string upperFirst(std::string_view text) {
    std::string out(text);
    if (out.empty())
        return out;
    const auto b0 = static_cast<unsigned char>(out[0]);
    if (b0 >= 'a' && b0 <= 'z') {
        out[0] = char(b0 - 'a' + 'A');
    } else if (b0 == 0xC3 && out.size() > 1) {
        // U+00E0–U+00FE (but not U+00F7, the division sign) have their capitals 0x20 below.
        const auto b1 = static_cast<unsigned char>(out[1]);
        if (b1 >= 0xA0 && b1 <= 0xBE && b1 != 0xB7)
            out[1] = char(b1 - 0x20);
    }
    return out;
}

} // namespace present_detail
} // namespace core
