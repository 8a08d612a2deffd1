#include "au_register.h"

#include "checks.h"

#include <algorithm>
#include <array>

namespace backend::bn {
namespace {

constexpr std::string_view kPrivateCompany = "Australian Private Company";
constexpr std::string_view kSoleTrader = "Individual/Sole Trader";

// The Australian Taxation Office's own entry is public; every other entry is invented, with
// checksum-valid numbers that may coincide with real registrations by chance.
constexpr auto kRegister = std::to_array<AuRegisterEntry>({
    {"10612345678", "612345678", "EXAMPLE HOLDINGS PTY LTD", "active", kPrivateCompany, "2016-07-01", "NSW", "2000"},
    {"25999583278", "", "THE TRUSTEE FOR THE EXAMPLE FAMILY TRUST", "active", "Discretionary Trading Trust",
     "2010-10-01", "QLD", "4000"},
    {"31864452323", "", "EXAMPLE & SAMPLE PARTNERS", "cancelled", "Other Partnership", "", "NSW", "2300"},
    {"37633119427", "633119427", "PLACEHOLDER MINING SERVICES LIMITED", "active", "Australian Public Company",
     "2019-03-01", "WA", "6000"},
    {"42609871230", "609871230", "SAMPLE HARBOUR TRADING PTY LTD", "active", kPrivateCompany, "2015-11-12", "NSW",
     "2060"},
    {"51824753556", "", "AUSTRALIAN TAXATION OFFICE", "active", "Commonwealth Government Entity", "2000-07-01", "ACT",
     "2600"},
    {"57623450984", "623450984", "DEMO OUTBACK TOURS PTY LTD", "active", kPrivateCompany, "2018-01-15", "NT", "0870"},
    {"62648720156", "648720156", "EXAMPLE VINEYARDS PTY LTD", "cancelled", kPrivateCompany, "", "SA", "5352"},
    {"66660193877", "660193877", "TEST SOFTWARE LABS PTY LTD", "active", kPrivateCompany, "", "VIC", "3000"},
    {"81655004130", "655004130", "SAMPLE REEF CHARTERS PTY LTD", "active", kPrivateCompany, "2021-12-01", "QLD",
     "4870"},
    {"84022765333", "", "DEMO, ALEX", "active", kSoleTrader, "", "SA", "5000"},
    {"93677341203", "677341203", "EXAMPLE APPLE GROWERS PTY LTD", "active", kPrivateCompany, "2024-07-01", "TAS",
     "7250"},
    {"94682569017", "682569017", "SAMPLE CAPITAL ADVISORY PTY LTD", "active", kPrivateCompany, "2025-02-03", "ACT",
     "2601"},
    {"95471173493", "", "SAMPLE, JORDAN", "active", kSoleTrader, "2012-07-01", "VIC", "3121"},
});

static_assert(std::ranges::adjacent_find(kRegister, std::ranges::greater_equal{}, &AuRegisterEntry::abn) ==
              kRegister.end());
static_assert(std::ranges::all_of(kRegister, [](const AuRegisterEntry& e) {
    // A company's ABN is its ACN behind two check digits.
    return abnValid(e.abn) && (e.acn.empty() || (acnValid(e.acn) && e.abn.substr(2) == e.acn));
}));

} // namespace

std::span<const AuRegisterEntry> auRegister() {
    return kRegister;
}

} // namespace backend::bn
