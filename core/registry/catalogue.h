#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class CountryCode { ca, au, us };
enum class FieldType { text, number, date, select, textarea };
enum class ServiceGroup { payroll, salesTax, addresses, business, calendar };
enum class ServiceKind { payroll, tax, classify, categories, address, postal, shipping, business, holidays, days };

/** @brief One choice of a select field; a value "" stands for no choice. */
struct Option {
    std::string label;
    std::string value;
};

struct Country {
    CountryCode code;
    std::string name;
};

/** @brief One input of a service. */
struct ServiceField {
    std::string key{};
    std::string label{};
    FieldType type = FieldType::text;
    bool required = false;
    std::optional<std::string> placeholder{};
    std::optional<std::string> defaultValue{};
    std::vector<Option> options{};
    std::optional<std::string> help{};
    std::optional<std::string> section{};
};

/** @brief One catalogued service with its texts, endpoint and form. */
struct ServiceDef {
    std::string id{};
    CountryCode country = CountryCode::ca;
    std::string title{};
    std::string name{};
    std::string summary{};
    ServiceGroup group = ServiceGroup::payroll;
    ServiceKind kind = ServiceKind::payroll;
    std::string question{};
    std::string method{};
    std::string path{};
    std::string keywords{};
    std::optional<std::string> nextServiceId{};
    std::vector<ServiceField> fields{};
    std::optional<std::string> bodyField{};
    std::vector<std::string> anyOfFields{};
    std::vector<std::string> notBothFields{};
    bool dateOrRange = false;

    /** The field with this key, or null. */
    [[nodiscard]] const ServiceField* field(std::string_view key) const;
};

/** All 23 services in catalogue order. */
[[nodiscard]] const std::vector<ServiceDef>& catalogue();
/** Canada, Australia, United States: the display order of countries. */
[[nodiscard]] const std::vector<Country>& countries();
/** The 23 ids in display order (the order of services inside a group). */
[[nodiscard]] const std::vector<std::string>& serviceDisplayOrder();

[[nodiscard]] std::vector<const ServiceDef*> servicesForCountry(CountryCode country);
[[nodiscard]] const ServiceDef* serviceById(std::string_view id);
[[nodiscard]] std::string countryName(CountryCode country);
[[nodiscard]] std::vector<const ServiceDef*> servicesInGroup(CountryCode country, ServiceGroup group);
[[nodiscard]] std::string groupLabel(ServiceGroup group, CountryCode country);
[[nodiscard]] std::vector<const ServiceDef*> searchServices(std::string_view query);
/** The service's path without its first "/". */
[[nodiscard]] std::string route(const ServiceDef& service);
/** The first service whose route equals the text, or null. */
[[nodiscard]] const ServiceDef* serviceForRoute(std::string_view route);

/** "ca", "au" or "us": how a country is stored. */
[[nodiscard]] std::string countryCodeName(CountryCode country);
[[nodiscard]] std::optional<CountryCode> countryFromCodeName(std::string_view name);
/** The Material outlined icon name of a kind ("payments", "percent", …). */
[[nodiscard]] std::string kindIconName(ServiceKind kind);
/** Group members in display order. */
[[nodiscard]] const std::vector<ServiceGroup>& serviceGroups();

} // namespace core
