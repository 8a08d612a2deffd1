#include "au_register.h"
#include "checks.h"
#include "routes.h"

#include <algorithm>

namespace backend::bn {
namespace {

/** Digits in groups of three from the right: "51 824 753 556", "004 085 616". */
std::string grouped(std::string_view digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 3 == digits.size() % 3)
            text += ' ';
        text += digits[i];
    }
    return text;
}

const AuRegisterEntry* findEntry(std::string_view digits, bool isAbn) {
    const auto entries = auRegister();
    const auto it = std::ranges::find(entries, digits, isAbn ? &AuRegisterEntry::abn : &AuRegisterEntry::acn);
    return it == entries.end() ? nullptr : &*it;
}

void addRegisterFacts(core::Json& answer, const AuRegisterEntry& entry, bool isAbn) {
    if (!isAbn)
        answer["abn"] = grouped(entry.abn);
    answer["entity_name"] = entry.entityName;
    answer["status"] = entry.status;
    answer["entity_type"] = entry.entityType;
    answer["gst_registered"] = !entry.gstRegisteredFrom.empty();
    if (!entry.gstRegisteredFrom.empty())
        answer["gst_registered_from"] = entry.gstRegisteredFrom;
    answer["state"] = entry.state;
    answer["postcode"] = entry.postcode;
    if (isAbn && !entry.acn.empty())
        answer["acn"] = grouped(entry.acn);
}

} // namespace

core::Json auBusinessNumber(const ServiceRequest& request) {
    std::string digits;
    for (const char c : request.params.value("abn", std::string()))
        if (c != ' ')
            digits += c;
    const bool isAbn = digits.size() == 11;
    if (!(isAbn || digits.size() == 9) || !allDigits(digits))
        throw ServiceError(400, "abn must be an 11-digit ABN or a 9-digit ACN; spaces are allowed",
                           {{"valid_format", false}, {"valid", false}});

    const bool valid = isAbn ? abnValid(digits) : acnValid(digits);
    const AuRegisterEntry* entry = valid ? findEntry(digits, isAbn) : nullptr;
    core::Json answer{{"valid_format", true},
                      {"valid", valid},
                      {isAbn ? "abn" : "acn", grouped(digits)},
                      {"kind", isAbn ? "abn" : "acn"},
                      {"found", entry != nullptr}};
    if (entry)
        addRegisterFacts(answer, *entry, isAbn);
    answer["note"] = "Register facts come from a compiled-in sample register, not the live ABN Lookup.";
    answer["source"] = kSource;
    return answer;
}

} // namespace backend::bn
