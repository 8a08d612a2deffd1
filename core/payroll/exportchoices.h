#pragma once

#include <span>
#include <string>
#include <string_view>

namespace core {

/** @brief One choice of the exports page: what it is called and the value the server takes. */
struct ExportChoice {
    std::string_view label;
    std::string_view value;
    std::string_view extension; // formats only
};

/** What can be exported: pay runs, pay stubs, the journal, the government remittances. */
[[nodiscard]] std::span<const ExportChoice> exportKinds();
/** The file formats: CSV, QuickBooks journal (IIF), Xero manual journal (CSV). */
[[nodiscard]] std::span<const ExportChoice> exportFormats();

/** @brief The dates an export asks for, YYYY-MM-DD. */
struct ExportPeriod {
    std::string from;
    std::string to;
    friend bool operator==(const ExportPeriod&, const ExportPeriod&) = default;
};

/** The year's calendar dates; the remittances ("ledger") always cover every year. */
[[nodiscard]] ExportPeriod exportPeriod(std::string_view type, int year);

/** "payroll-" + type + "-" + year + "." + the format's extension: payroll-journal-2025.iif. */
[[nodiscard]] std::string exportFileName(std::string_view type, std::string_view format, int year);

} // namespace core
