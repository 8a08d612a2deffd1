#include "core/registry/catalogue.h"

#include "core/registry/cataloguedata.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace core {
namespace {

std::vector<ServiceDef> buildCatalogue() {
    std::vector<ServiceDef> all = catalogue_data::canadianServices();
    for (auto* part : {&catalogue_data::australianServices, &catalogue_data::americanServices}) {
        std::vector<ServiceDef> services = part();
        std::move(services.begin(), services.end(), std::back_inserter(all));
    }
    return all;
}

// Length of the white-space code point starting at `pos`, or 0. Tokens are cut at Unicode white
// space, not only at ASCII blanks, so that a pasted no-break space separates words too.
std::size_t whiteSpaceAt(std::string_view s, std::size_t pos) {
    static constexpr std::array<std::string_view, 19> multiByte = {
        "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
        "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};
    const char c = s[pos];
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    const std::string_view rest = s.substr(pos);
    for (std::string_view w : multiByte)
        if (rest.starts_with(w))
            return w.size();
    return 0;
}

std::vector<std::string> splitAtWhiteSpace(std::string_view text) {
    std::vector<std::string> tokens;
    std::string current;
    for (std::size_t pos = 0; pos < text.size();) {
        if (const std::size_t len = whiteSpaceAt(text, pos)) {
            if (!current.empty())
                tokens.push_back(std::move(current));
            current.clear();
            pos += len;
        } else {
            current.push_back(text[pos++]);
        }
    }
    if (!current.empty())
        tokens.push_back(std::move(current));
    return tokens;
}

std::string searchText(const ServiceDef& s) {
    return asciiLower(s.name + ' ' + s.title + ' ' + s.summary + ' ' + s.keywords + ' ' + countryName(s.country) + ' ' +
                      groupLabel(s.group, s.country));
}

// One search text per service, in catalogue order.
const std::vector<std::string>& searchTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const ServiceDef& s : catalogue())
            out.push_back(searchText(s));
        return out;
    }();
    return texts;
}

std::size_t displayPosition(const std::string& id) {
    const auto& order = serviceDisplayOrder();
    return std::size_t(std::find(order.begin(), order.end(), id) - order.begin());
}

} // namespace

const ServiceField* ServiceDef::field(std::string_view key) const {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const ServiceField& f) { return f.key == key; });
    return it == fields.end() ? nullptr : &*it;
}

const std::vector<ServiceDef>& catalogue() {
    static const std::vector<ServiceDef> all = buildCatalogue();
    return all;
}

const std::vector<Country>& countries() {
    static const std::vector<Country> all = {
        {CountryCode::ca, "Canada"}, {CountryCode::au, "Australia"}, {CountryCode::us, "United States"}};
    return all;
}

const std::vector<std::string>& serviceDisplayOrder() {
    static const std::vector<std::string> order = {
        "ca-payroll",         "ca-calculate-tax",  "ca-tax-categories",   "ca-classify-product", "ca-validate-address",
        "ca-postal-code",     "ca-shipping-check", "ca-business-number",  "ca-holidays",         "ca-business-days",
        "au-payroll",         "au-tax-categories", "au-classify-product", "au-postal-code",      "au-business-number",
        "au-holidays",        "au-business-days",  "us-payroll",          "us-sales-tax",        "us-postal-code",
        "us-business-number", "us-holidays",       "us-business-days"};
    return order;
}

std::vector<const ServiceDef*> servicesForCountry(CountryCode country) {
    std::vector<const ServiceDef*> out;
    for (const ServiceDef& s : catalogue())
        if (s.country == country)
            out.push_back(&s);
    return out;
}

const ServiceDef* serviceById(std::string_view id) {
    const auto& all = catalogue();
    const auto it = std::find_if(all.begin(), all.end(), [&](const ServiceDef& s) { return s.id == id; });
    return it == all.end() ? nullptr : &*it;
}

std::string countryName(CountryCode country) {
    for (const Country& c : countries())
        if (c.code == country)
            return c.name;
    return {};
}

std::vector<const ServiceDef*> servicesInGroup(CountryCode country, ServiceGroup group) {
    std::vector<const ServiceDef*> out;
    for (const ServiceDef& s : catalogue())
        if (s.country == country && s.group == group)
            out.push_back(&s);
    std::stable_sort(out.begin(), out.end(), [](const ServiceDef* a, const ServiceDef* b) {
        return displayPosition(a->id) < displayPosition(b->id);
    });
    return out;
}

std::string groupLabel(ServiceGroup group, CountryCode country) {
    switch (group) {
    case ServiceGroup::payroll:
        return "Payroll";
    case ServiceGroup::salesTax:
        return country == CountryCode::au ? "GST" : "Sales Tax";
    case ServiceGroup::addresses:
        return "Addresses & Places";
    case ServiceGroup::business:
        return "Business";
    case ServiceGroup::calendar:
        return "Calendar";
    }
    return {};
}

std::vector<const ServiceDef*> searchServices(std::string_view query) {
    const std::vector<std::string> tokens = splitAtWhiteSpace(asciiLower(trim(query)));
    std::vector<const ServiceDef*> out;
    if (tokens.empty())
        return out;
    const auto& all = catalogue();
    const auto& texts = searchTexts();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool matches = std::all_of(tokens.begin(), tokens.end(), [&](const std::string& token) {
            return texts[i].find(token) != std::string::npos;
        });
        if (matches)
            out.push_back(&all[i]);
    }
    return out;
}

std::string route(const ServiceDef& service) {
    return service.path.starts_with('/') ? service.path.substr(1) : service.path;
}

const ServiceDef* serviceForRoute(std::string_view text) {
    for (const ServiceDef& s : catalogue())
        if (route(s) == text)
            return &s;
    return nullptr;
}

std::string countryCodeName(CountryCode country) {
    switch (country) {
    case CountryCode::ca:
        return "ca";
    case CountryCode::au:
        return "au";
    case CountryCode::us:
        return "us";
    }
    return {};
}

std::optional<CountryCode> countryFromCodeName(std::string_view name) {
    for (const Country& c : countries())
        if (countryCodeName(c.code) == name)
            return c.code;
    return std::nullopt;
}

std::string kindIconName(ServiceKind kind) {
    switch (kind) {
    case ServiceKind::payroll:
        return "payments";
    case ServiceKind::tax:
        return "percent";
    case ServiceKind::classify:
        return "category";
    case ServiceKind::categories:
        return "list_alt";
    case ServiceKind::address:
        return "location_on";
    case ServiceKind::postal:
        return "pin_drop";
    case ServiceKind::shipping:
        return "local_shipping";
    case ServiceKind::business:
        return "business";
    case ServiceKind::holidays:
        return "event";
    case ServiceKind::days:
        return "calendar_month";
    }
    return {};
}

const std::vector<ServiceGroup>& serviceGroups() {
    static const std::vector<ServiceGroup> groups = {ServiceGroup::payroll, ServiceGroup::salesTax,
                                                     ServiceGroup::addresses, ServiceGroup::business,
                                                     ServiceGroup::calendar};
    return groups;
}

} // namespace core
