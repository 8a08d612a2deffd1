#include "core/registry/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace core;

namespace {

using Ids = std::vector<std::string>;

Ids ids(const std::vector<const ServiceDef*>& services) {
    Ids out;
    for (const ServiceDef* s : services)
        out.push_back(s->id);
    return out;
}

const ServiceDef& service(std::string_view id) {
    const ServiceDef* s = serviceById(id);
    if (!s)
        throw std::runtime_error("no service " + std::string(id));
    return *s;
}

const ServiceField& field(std::string_view id, std::string_view key) {
    const ServiceField* f = service(id).field(key);
    if (!f)
        throw std::runtime_error("no field " + std::string(key) + " in " + std::string(id));
    return *f;
}

} // namespace

TEST(CatalogueInvariants, CountsPerCountryInCatalogueOrder) {
    ASSERT_EQ(catalogue().size(), 23u);
    EXPECT_EQ(servicesForCountry(CountryCode::ca).size(), 10u);
    EXPECT_EQ(servicesForCountry(CountryCode::au).size(), 7u);
    EXPECT_EQ(servicesForCountry(CountryCode::us).size(), 6u);
    EXPECT_TRUE(std::is_sorted(catalogue().begin(), catalogue().end(), [](const ServiceDef& a, const ServiceDef& b) {
        return int(a.country) < int(b.country);
    }));
    EXPECT_EQ(ids(servicesForCountry(CountryCode::us)), (Ids{"us-payroll", "us-holidays", "us-business-days",
                                                             "us-postal-code", "us-business-number", "us-sales-tax"}));
}

TEST(CatalogueInvariants, IdsAndPathsAreUniqueAndDisplayOrderIsAPermutation) {
    std::set<std::string> idSet, pathSet;
    for (const ServiceDef& s : catalogue()) {
        EXPECT_TRUE(idSet.insert(s.id).second) << s.id;
        EXPECT_TRUE(pathSet.insert(s.path).second) << s.path;
        EXPECT_TRUE(s.id.starts_with(countryCodeName(s.country) + "-")) << s.id;
        EXPECT_TRUE(s.path.starts_with('/')) << s.path;
        EXPECT_TRUE(s.method == "GET" || s.method == "POST") << s.id;
    }
    const auto& order = serviceDisplayOrder();
    EXPECT_EQ(order.size(), 23u);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), idSet);
}

TEST(CatalogueInvariants, FormRulesNameFieldsOfTheirService) {
    for (const ServiceDef& s : catalogue()) {
        std::set<std::string> keys;
        for (const ServiceField& f : s.fields)
            EXPECT_TRUE(keys.insert(f.key).second) << s.id << " repeats " << f.key;
        for (const auto& list : {s.anyOfFields, s.notBothFields})
            for (const std::string& key : list)
                EXPECT_NE(s.field(key), nullptr) << s.id << " names " << key;
        if (s.bodyField) {
            EXPECT_NE(s.field(*s.bodyField), nullptr) << s.id;
        }
        if (s.nextServiceId) {
            const ServiceDef* next = serviceById(*s.nextServiceId);
            ASSERT_NE(next, nullptr) << s.id;
            EXPECT_EQ(next->country, s.country) << s.id;
        }
        if (s.dateOrRange) {
            for (const char* key : {"date", "from", "to"})
                EXPECT_NE(s.field(key), nullptr) << s.id << " lacks " << key;
        }
    }
}

TEST(CatalogueInvariants, SelectFieldsStartOnAnOptionTheyOffer) {
    for (const ServiceDef& s : catalogue())
        for (const ServiceField& f : s.fields) {
            if (f.type != FieldType::select) {
                EXPECT_TRUE(f.options.empty()) << s.id << "." << f.key;
                continue;
            }
            ASSERT_FALSE(f.options.empty()) << s.id << "." << f.key;
            const std::string start = f.defaultValue.value_or("");
            EXPECT_TRUE(
                std::any_of(f.options.begin(), f.options.end(), [&](const Option& o) { return o.value == start; }))
                << s.id << "." << f.key << " starts on " << start;
        }
}

TEST(CatalogueContents, FormRulesOfTheServices) {
    Ids withBody, withDateOrRange;
    for (const ServiceDef& s : catalogue()) {
        if (s.bodyField)
            withBody.push_back(s.id);
        if (s.dateOrRange)
            withDateOrRange.push_back(s.id);
    }
    EXPECT_EQ(withBody, Ids{"ca-validate-address"});
    EXPECT_EQ(*service("ca-validate-address").bodyField, "address");
    EXPECT_EQ(withDateOrRange, (Ids{"ca-business-days", "au-business-days", "us-business-days"}));
    for (const char* id : {"ca-payroll", "au-payroll", "us-payroll"}) {
        EXPECT_EQ(service(id).anyOfFields, (Ids{"salary", "gross_per_period"})) << id;
        EXPECT_EQ(service(id).notBothFields, (Ids{"salary", "gross_per_period"})) << id;
    }
    EXPECT_EQ(service("ca-business-number").anyOfFields, (Ids{"bn", "corporation_number", "name"}));
    EXPECT_EQ(service("au-postal-code").anyOfFields, (Ids{"postcode", "suburb"}));
    EXPECT_TRUE(service("ca-tax-categories").fields.empty());
    EXPECT_TRUE(service("au-tax-categories").fields.empty());
    EXPECT_EQ(service("ca-postal-code").nextServiceId, "ca-shipping-check");
    EXPECT_EQ(service("ca-calculate-tax").nextServiceId, "ca-classify-product");
    EXPECT_EQ(service("au-business-number").nextServiceId, "au-classify-product");
    EXPECT_EQ(service("us-payroll").nextServiceId, std::nullopt);
    EXPECT_EQ(service("ca-validate-address").method, "POST");
}

TEST(CatalogueContents, ServiceTextsVerbatim) {
    struct Case {
        const char* id;
        std::string ServiceDef::*member;
        const char* text;
    };
    const Case cases[] = {
        {"ca-payroll", &ServiceDef::question,
         "What are the tax, CPP or QPP, and EI deductions, the net pay, and the employer's total cost for this "
         "salary or pay cheque in this province?"},
        {"au-business-days", &ServiceDef::question,
         "Is this date a business day in this state, what date is N business days later — or, when you fill in "
         "the from and to dates, how many business days fall between them? Each run answers one of the three."},
        {"au-tax-categories", &ServiceDef::question,
         "What are the Australian GST treatments — taxable, GST-free, and input-taxed — category by category?"},
        {"us-business-number", &ServiceDef::question,
         "Is this employer identification number well formed, and which IRS campus issued its prefix? (There is "
         "no public EIN register — the answer reports format and prefix only.)"},
        {"us-sales-tax", &ServiceDef::question,
         "What is the combined destination sales tax rate for this ZIP code in the Streamlined member states, "
         "split into state, county, city, and district parts — and the tax on an amount?"},
        {"us-payroll", &ServiceDef::title, "Federal and state payroll calculator"},
        {"ca-postal-code", &ServiceDef::name, "Postal Code Lookup"},
        {"au-classify-product", &ServiceDef::name, "Classify for GST"},
        {"us-business-number", &ServiceDef::summary,
         "Format and issuing office only. There is no public EIN register."},
        {"au-business-number", &ServiceDef::path, "/au-business-number"},
        {"us-payroll", &ServiceDef::keywords,
         "wage salary take-home take home federal state withholding Social Security Medicare FUTA SUTA W-4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(service(c.id).*c.member, c.text) << c.id;
}

TEST(CatalogueContents, FieldTextsVerbatim) {
    using Text = std::optional<std::string> ServiceField::*;
    struct Case {
        const char* id;
        const char* key;
        Text member;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"ca-payroll", "salary", &ServiceField::help, "Send salary or gross per period, not both."},
        {"ca-payroll", "salary", &ServiceField::placeholder, "78000"},
        {"ca-payroll", "pay_periods", &ServiceField::defaultValue, "26"},
        {"ca-payroll", "province", &ServiceField::section, "Pay"},
        {"ca-payroll", "period_number", &ServiceField::placeholder, "14"},
        {"ca-payroll", "ytd_qpip", &ServiceField::section, "Optional"},
        {"ca-calculate-tax", "description", &ServiceField::help,
         "We detect the category from the description — or pick the category yourself below."},
        {"ca-validate-address", "address", &ServiceField::placeholder, "100 Example St, Vancouver, BC V6B 1A1"},
        {"ca-business-number", "corporation_number", &ServiceField::placeholder, std::nullopt},
        {"ca-holidays", "year", &ServiceField::defaultValue, "2026"},
        {"au-payroll", "frequency", &ServiceField::defaultValue, "fortnightly"},
        {"au-payroll", "ote_per_period", &ServiceField::help,
         "Super is calculated on OTE. Leave blank to use gross pay as the OTE basis."},
        {"au-holidays", "state", &ServiceField::section, std::nullopt},
        {"us-payroll", "state", &ServiceField::help,
         "Adds that state's withholding, SUTA and state contributions; leave blank for federal tax only."},
        {"us-payroll", "state_rate_percent", &ServiceField::help,
         "Arizona filers elect a rate from 0.5% to 3.5% in half-percent steps."},
        {"us-payroll", "filing_status", &ServiceField::defaultValue, "single"},
        {"us-holidays", "year", &ServiceField::defaultValue, "2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field(c.id, c.key).*c.member, c.text) << c.id << "." << c.key;

    const ServiceField& extra = field("au-payroll", "extra_period_adjustment");
    EXPECT_EQ(extra.label, "This is the extra pay period of the year (53rd week / 27th fortnight)");
    EXPECT_EQ(field("ca-calculate-tax", "previously_registered").label,
              "Vehicle previously registered in Canada (luxury tax)");
    EXPECT_EQ(field("ca-validate-address", "address").type, FieldType::textarea);
    EXPECT_TRUE(field("au-business-days", "state").required);
    EXPECT_FALSE(field("ca-holidays", "province").required);
}

TEST(CatalogueContents, OptionLists) {
    struct Case {
        const char* id;
        const char* key;
        std::size_t count;
        Option first;
        Option last;
    };
    const Case cases[] = {
        {"ca-calculate-tax",
         "category",
         42,
         {"Auto-detect from the description", ""},
         {"Legal services", "services_legal"}},
        {"ca-calculate-tax", "province", 14, {"Choose a province", ""}, {"Yukon (YT)", "YT"}},
        {"ca-holidays", "province", 14, {"Federal list", ""}, {"Yukon (YT)", "YT"}},
        {"ca-business-days", "province", 14, {"Not specified", ""}, {"Yukon (YT)", "YT"}},
        {"au-holidays", "state", 9, {"National list", ""}, {"Northern Territory (NT)", "NT"}},
        {"au-payroll", "state", 9, {"Not specified", ""}, {"Northern Territory (NT)", "NT"}},
        {"us-payroll", "state", 52, {"Federal only", ""}, {"Wyoming (WY)", "WY"}},
        {"us-payroll", "futa_state", 52, {"Not specified", ""}, {"Wyoming (WY)", "WY"}},
        {"us-payroll", "frequency", 8, {"Weekly", "weekly"}, {"Daily", "daily"}},
        {"ca-payroll", "pay_periods", 5, {"26 — biweekly", "26"}, {"1 — annual", "1"}},
        {"au-payroll", "no_tfn", 2, {"No — TFN provided", ""}, {"Yes — no TFN", "true"}},
        {"us-payroll", "w4_version", 2, {"2020 or later", ""}, {"2019 or earlier", "2019"}},
    };
    for (const Case& c : cases) {
        const auto& options = field(c.id, c.key).options;
        ASSERT_EQ(options.size(), c.count) << c.id << "." << c.key;
        EXPECT_EQ(options.front().label, c.first.label) << c.id << "." << c.key;
        EXPECT_EQ(options.front().value, c.first.value) << c.id << "." << c.key;
        EXPECT_EQ(options.back().label, c.last.label) << c.id << "." << c.key;
        EXPECT_EQ(options.back().value, c.last.value) << c.id << "." << c.key;
    }
    const auto& categories = field("ca-calculate-tax", "category").options;
    EXPECT_EQ(categories[8].label, "Children's clothing and footwear");
    EXPECT_EQ(categories[16].value, "food_prepared_grocery");
    const auto& states = field("us-payroll", "state").options;
    EXPECT_EQ(states[9].label, "District of Columbia (DC)");
}

TEST(CatalogueContents, CanadianPayrollFieldsInFormOrder) {
    Ids keys, sections;
    for (const ServiceField& f : service("ca-payroll").fields) {
        keys.push_back(f.key);
        sections.push_back(f.section.value_or("-"));
    }
    EXPECT_EQ(keys, (Ids{"province", "salary", "gross_per_period", "pay_periods", "year", "pay_date", "ytd_gross",
                         "ytd_cpp", "ytd_cpp2", "ytd_qpp", "ytd_qpp2", "ytd_ei", "ytd_qpip", "period_number"}));
    EXPECT_EQ(sections, (Ids{"Pay", "Pay", "Pay", "Pay", "Pay", "Pay", "Optional", "Optional", "Optional", "Optional",
                             "Optional", "Optional", "Optional", "Optional"}));
    EXPECT_EQ(service("us-payroll").fields.size(), 24u);
    EXPECT_EQ(service("au-payroll").fields.size(), 17u);
}

TEST(SearchServices, MatchesEveryTokenInCatalogueOrder) {
    struct Case {
        const char* query;
        Ids expected;
    };
    const Case cases[] = {
        {"  GST  ",
         {"ca-tax-categories", "ca-classify-product", "ca-calculate-tax", "au-business-number", "au-tax-categories",
          "au-classify-product"}},
        {"payroll au", {"au-payroll"}},
        {"holiday canada", {"ca-holidays"}},
        {"\tHOLIDAY\u00A0Canada\n", {"ca-holidays"}},
        {"zip   lookup", {"us-postal-code"}},
        {"payroll", {"ca-payroll", "au-payroll", "us-payroll"}},
        {"addresses & places",
         {"ca-postal-code", "ca-validate-address", "ca-shipping-check", "au-postal-code", "us-postal-code"}},
        {"payroll nowhere", {}},
        {" \t\u00A0\u3000 ", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(searchServices(c.query)), c.expected) << '"' << c.query << '"';
}

TEST(RegistryLookups, ServicesAreSharedNotCopied) {
    EXPECT_EQ(serviceById("ca-payroll"), &catalogue().front());
    EXPECT_EQ(servicesForCountry(CountryCode::us).back(), &catalogue().back());
    EXPECT_EQ(searchServices("EIN").front(), serviceById("us-business-number"));
    EXPECT_EQ(serviceById("ca-nothing"), nullptr);
    EXPECT_EQ(serviceById(""), nullptr);
    EXPECT_EQ(service("ca-payroll").field("nothing"), nullptr);
}

TEST(RegistryLookups, GroupsInDisplayOrder) {
    EXPECT_EQ(ids(servicesInGroup(CountryCode::ca, ServiceGroup::salesTax)),
              (Ids{"ca-calculate-tax", "ca-tax-categories", "ca-classify-product"}));
    EXPECT_EQ(ids(servicesInGroup(CountryCode::ca, ServiceGroup::addresses)),
              (Ids{"ca-validate-address", "ca-postal-code", "ca-shipping-check"}));
    EXPECT_EQ(ids(servicesInGroup(CountryCode::us, ServiceGroup::calendar)), (Ids{"us-holidays", "us-business-days"}));
    EXPECT_EQ(ids(servicesInGroup(CountryCode::au, ServiceGroup::business)), Ids{"au-business-number"});
    EXPECT_EQ(serviceGroups(),
              (std::vector<ServiceGroup>{ServiceGroup::payroll, ServiceGroup::salesTax, ServiceGroup::addresses,
                                         ServiceGroup::business, ServiceGroup::calendar}));
    std::size_t total = 0;
    for (const Country& c : countries())
        for (ServiceGroup g : serviceGroups())
            total += servicesInGroup(c.code, g).size();
    EXPECT_EQ(total, 23u);
}

TEST(RegistryLookups, Labels) {
    EXPECT_EQ(groupLabel(ServiceGroup::salesTax, CountryCode::au), "GST");
    EXPECT_EQ(groupLabel(ServiceGroup::salesTax, CountryCode::ca), "Sales Tax");
    EXPECT_EQ(groupLabel(ServiceGroup::salesTax, CountryCode::us), "Sales Tax");
    EXPECT_EQ(groupLabel(ServiceGroup::addresses, CountryCode::au), "Addresses & Places");
    EXPECT_EQ(groupLabel(ServiceGroup::calendar, CountryCode::us), "Calendar");
    EXPECT_EQ(countryName(CountryCode::us), "United States");
    ASSERT_EQ(countries().size(), 3u);
    EXPECT_EQ(countries()[1].name, "Australia");
    EXPECT_EQ(kindIconName(ServiceKind::payroll), "payments");
    EXPECT_EQ(kindIconName(ServiceKind::categories), "list_alt");
    EXPECT_EQ(kindIconName(ServiceKind::shipping), "local_shipping");
    EXPECT_EQ(kindIconName(ServiceKind::days), "calendar_month");
}

TEST(RegistryLookups, RoutesAndCountryCodes) {
    EXPECT_EQ(route(service("ca-validate-address")), "validate-address");
    EXPECT_EQ(route(service("au-holidays")), "au-holidays");
    for (const ServiceDef& s : catalogue())
        EXPECT_EQ(serviceForRoute(route(s)), &s) << s.id;
    EXPECT_EQ(serviceForRoute("/payroll"), nullptr);
    EXPECT_EQ(serviceForRoute("nothing"), nullptr);
    for (const Country& c : countries())
        EXPECT_EQ(countryFromCodeName(countryCodeName(c.code)), c.code);
    EXPECT_EQ(countryCodeName(CountryCode::au), "au");
    EXPECT_EQ(countryFromCodeName("CA"), std::nullopt);
    EXPECT_EQ(countryFromCodeName(""), std::nullopt);
}
