#include "ca_registry.h"

#include "checks.h"

#include <algorithm>
#include <array>

namespace backend::bn {
namespace {

// Invented companies with check-digit-valid numbers; any likeness to a real registration is chance.
constexpr auto kCorporations = std::to_array<CaCorporation>({
    {"0412345",
     "Example Corporation of Canada Ltd.",
     {"Example Canada", "Société Exemple du Canada Ltée"},
     "active",
     "1998-11-02",
     "BC",
     "802468132"},
    {"0987654", "Northern Lights Sample Outfitters Ltd.", {}, "active", "2001-05-22", "YT", "835791021"},
    {"1023457", "Example Corp.", {"Example Store"}, "active", "2009-03-16", "ON", "712345677"},
    {"1187209", "Atlantic Sample Fisheries Ltd.", {}, "active", "2011-08-09", "NS", "850123464"},
    {"1234560",
     "Maple Leaf Sample Trading Inc.",
     {"Commerce Échantillon Feuille d'érable inc."},
     "active",
     "2012-01-30",
     "QC",
     "864209754"},
    {"1298471", "Prairie Sample Grain Co.", {}, "dissolved", "2013-06-03", "SK", "703654186"},
    {"1356902", "Example Corp Holdings Inc.", {}, "dissolved", "2014-02-11", "AB", "738905124"},
    {"1423318", "Sample Software Solutions Inc.", {"SampleSoft"}, "active", "2015-09-28", "ON", "755190287"},
    {"1502764", "Coastal Sample Logistics Corp.", {}, "active", "2017-03-06", "BC", "782630495"},
    {"1588430", "Demo Bakeries Canada Inc.", {"Demo Bread Co."}, "active", "2018-10-15", "MB", "819473604"},
    {"1634097", "Test Harbour Shipping Ltd.", {}, "dissolved", "2019-07-02", "NL", "826103970"},
    {"1702315", "Placeholder Energy Partners Inc.", {}, "active", "2020-11-19", "AB", "844551283"},
    {"1789044", "Sample Maritime Consulting Inc.", {}, "active", "2021-04-07", "NB", "790318646"},
    {"1856120", "Island Sample Farms Ltd.", {}, "active", "2022-08-23", "PE", "761224054"},
    {"1923786", "Arctic Sample Services Inc.", {}, "active", "2023-12-04", "NU", "877305193"},
});

static_assert(std::ranges::adjacent_find(kCorporations, std::ranges::greater_equal{},
                                         &CaCorporation::corporationNumber) == kCorporations.end());
static_assert(std::ranges::all_of(kCorporations,
                                  [](const CaCorporation& c) { return c.bn.size() == 9 && luhnValid(c.bn); }));

} // namespace

std::span<const CaCorporation> caCorporations() {
    return kCorporations;
}

} // namespace backend::bn
