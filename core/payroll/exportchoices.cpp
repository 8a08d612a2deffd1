#include "exportchoices.h"

#include <array>

namespace core {
namespace {

constexpr std::array<ExportChoice, 4> kKinds{{
    {"Pay runs", "runs", {}},
    {"Pay stubs", "stubs", {}},
    {"Journal", "journal", {}},
    {"Government remittances", "ledger", {}},
}};

constexpr std::array<ExportChoice, 3> kFormats{{
    {"CSV (spreadsheet)", "csv", "csv"},
    {"QuickBooks journal (IIF)", "quickbooks", "iif"},
    {"Xero manual journal (CSV)", "xero", "csv"},
}};

} // namespace

std::span<const ExportChoice> exportKinds() {
    return kKinds;
}

std::span<const ExportChoice> exportFormats() {
    return kFormats;
}

ExportPeriod exportPeriod(std::string_view type, int year) {
    if (type == "ledger")
        return {"2000-01-01", "2100-01-01"};
    const std::string y = std::to_string(year);
    return {y + "-01-01", y + "-12-31"};
}

std::string exportFileName(std::string_view type, std::string_view format, int year) {
    std::string_view extension = "csv";
    for (const ExportChoice& choice : kFormats) {
        if (choice.value == format)
            extension = choice.extension;
    }
    return "payroll-" + std::string(type) + "-" + std::to_string(year) + "." + std::string(extension);
}

} // namespace core
