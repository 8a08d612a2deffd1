#pragma once

#include "core/csv/csv.h"
#include "core/json.h"
#include "core/payroll/figurerows.h"

#include <string>
#include <vector>

namespace core {

/** @brief One table of a year's report: its heading, its rows as shown and the same figures as CSV cells. */
struct ReportTable {
    std::string heading;
    std::vector<FigureRow> rows;
    /** A header row, then one row per shown row; amounts with two decimals and no currency sign. */
    CsvCells csv;
};

/** The report's tables in page order: totals, by employee, government amounts, remittances; none without "totals". */
[[nodiscard]] std::vector<ReportTable> reportTables(const Json& report);

/** @brief Gross and net pay of one month of the report. */
struct MonthFigures {
    std::string month; // "2025-01"
    std::string label; // "Jan"
    double gross = 0;
    double net = 0;

    friend bool operator==(const MonthFigures&, const MonthFigures&) = default;
};

/** The report's "months" in order; entries without a "YYYY-MM" month are left out. */
[[nodiscard]] std::vector<MonthFigures> reportMonths(const Json& report);

/** An amount as a spreadsheet reads it: two decimals, a leading minus, no sign or grouping ("1234.50"). */
[[nodiscard]] std::string amountCell(double amount);

} // namespace core
