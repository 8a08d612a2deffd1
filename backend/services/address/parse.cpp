#include "parse.h"

#include "core/regions.h"
#include "core/text.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace backend::address {

namespace {

std::string collapseSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::vector<std::string> commaParts(std::string_view text) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == ',' || c == '\n' || c == '\r') {
            parts.push_back(collapseSpaces(current));
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(collapseSpaces(current));
    std::erase_if(parts, [](const std::string& part) { return part.empty(); });
    return parts;
}

/** The province code a word names ("on", "Ontario", "Québec"), or "". */
std::string provinceCode(std::string_view word) {
    const std::string lower = core::asciiLower(word);
    for (const auto& region : core::canadianRegions()) {
        if (lower == core::asciiLower(region.code) || lower == core::asciiLower(region.name))
            return std::string(region.code);
    }
    static const std::pair<std::string_view, std::string_view> aliases[] = {
        {"québec", "QC"}, {"pei", "PE"}, {"newfoundland", "NL"}, {"yukon territory", "YT"}};
    for (const auto& [alias, code] : aliases)
        if (lower == alias)
            return std::string(code);
    return {};
}

/** Takes a province off the end of a part ("Vancouver BC", "Saint John New Brunswick"); returns the code. */
std::string takeTrailingProvince(std::string& part) {
    std::vector<std::string> words;
    for (std::size_t pos = 0; pos < part.size();) {
        const std::size_t end = std::min(part.find(' ', pos), part.size());
        words.push_back(part.substr(pos, end - pos));
        pos = end + 1;
    }
    // The longest province name has three words ("Prince Edward Island").
    for (std::size_t count = std::min<std::size_t>(3, words.size()); count >= 1; --count) {
        std::string tail;
        for (std::size_t i = words.size() - count; i < words.size(); ++i)
            tail += (tail.empty() ? "" : " ") + words[i];
        if (std::string code = provinceCode(tail); !code.empty()) {
            std::string rest;
            for (std::size_t i = 0; i < words.size() - count; ++i)
                rest += (rest.empty() ? "" : " ") + words[i];
            part = rest;
            return code;
        }
    }
    return {};
}

void splitStreet(const std::string& line, ParsedAddress& address) {
    static const std::regex unitDash(R"(^([0-9A-Za-z]+)\s*-\s*(\d+[A-Za-z]?)\s+(.+)$)");
    static const std::regex numbered(R"(^(\d+[A-Za-z]?)\s+(.+)$)");
    std::smatch match;
    if (std::regex_match(line, match, unitDash)) {
        address.unit = match[1].str();
        address.streetNumber = match[2].str();
        address.street = match[3].str();
    } else if (std::regex_match(line, match, numbered)) {
        address.streetNumber = match[1].str();
        address.street = match[2].str();
    } else {
        address.street = line;
    }
}

bool isUnitPart(const std::string& part) {
    static const std::regex unit(R"(^(unit|suite|apt|apartment|#)\s*#?\s*([0-9A-Za-z]+)$)", std::regex::icase);
    return std::regex_match(part, unit);
}

} // namespace

ParsedAddress parseAddress(std::string_view text) {
    ParsedAddress address;
    std::vector<std::string> parts = commaParts(text);
    if (parts.empty())
        return address;

    // The postal code closes the address, alone or after the province.
    static const std::regex postalAtEnd(R"(^(.*?)\s*([A-Za-z]\d[A-Za-z]\s?\d[A-Za-z]\d)$)");
    std::smatch match;
    if (std::regex_match(parts.back(), match, postalAtEnd)) {
        address.postalCode = match[2].str();
        parts.back() = collapseSpaces(match[1].str());
        if (parts.back().empty())
            parts.pop_back();
    }
    if (!parts.empty()) {
        address.province = takeTrailingProvince(parts.back());
        if (parts.back().empty())
            parts.pop_back();
    }
    if (parts.size() >= 2) {
        address.city = parts.back();
        parts.pop_back();
    }
    for (const std::string& part : parts) {
        if (isUnitPart(part)) {
            address.unit = std::regex_replace(part, std::regex(R"(^\D*)"), "");
        } else if (address.street.empty()) {
            splitStreet(part, address);
        }
    }
    return address;
}

std::string canadaPostStreet(const ParsedAddress& address) {
    static const std::pair<std::string_view, std::string_view> types[] = {
        {"STREET", "ST"},     {"AVENUE", "AVE"}, {"ROAD", "RD"},   {"DRIVE", "DR"},    {"BOULEVARD", "BLVD"},
        {"CRESCENT", "CRES"}, {"COURT", "CRT"},  {"PLACE", "PL"},  {"HIGHWAY", "HWY"}, {"TERRACE", "TERR"},
        {"PARKWAY", "PKY"},   {"CIRCLE", "CIR"}, {"SQUARE", "SQ"},
    };
    std::string street = core::asciiUpper(address.street);
    for (const auto& [word, abbreviation] : types) {
        std::string suffix(1, ' ');
        suffix += word;
        if (street.size() > suffix.size() && street.ends_with(suffix)) {
            street.replace(street.size() - word.size(), word.size(), abbreviation);
            break;
        }
    }
    std::string line = address.unit.empty() ? "" : core::asciiUpper(address.unit) + "-";
    line += address.streetNumber.empty() ? street : address.streetNumber + " " + street;
    return core::asciiUpper(line);
}

} // namespace backend::address
