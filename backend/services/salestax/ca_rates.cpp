#include "ca_rates.h"

namespace backend::salestax {

namespace {

struct RateRow {
    ProvinceRates rates;
    std::string_view from;  // first day, YYYY-MM-DD ("" = since before the table)
    std::string_view until; // last day ("" = still in force)
};

// Published general rates. Nova Scotia's HST fell from 15% to 14% on 2025-04-01.
const std::vector<RateRow>& rateTable() {
    static const std::vector<RateRow> table = {
        {{"AB", kGstRate, 0, 0, 0, ""}, "", ""},       {{"BC", kGstRate, 0, 0.07, 0, "PST"}, "", ""},
        {{"MB", kGstRate, 0, 0.07, 0, "RST"}, "", ""}, {{"NB", 0, 0.15, 0, 0, ""}, "", ""},
        {{"NL", 0, 0.15, 0, 0, ""}, "", ""},           {{"NS", 0, 0.15, 0, 0, ""}, "", "2025-03-31"},
        {{"NS", 0, 0.14, 0, 0, ""}, "2025-04-01", ""}, {{"NT", kGstRate, 0, 0, 0, ""}, "", ""},
        {{"NU", kGstRate, 0, 0, 0, ""}, "", ""},       {{"ON", 0, 0.13, 0, 0, ""}, "", ""},
        {{"PE", 0, 0.15, 0, 0, ""}, "", ""},           {{"QC", kGstRate, 0, 0, 0.09975, ""}, "", ""},
        {{"SK", kGstRate, 0, 0.06, 0, "PST"}, "", ""}, {{"YT", kGstRate, 0, 0, 0, ""}, "", ""},
    };
    return table;
}

} // namespace

std::optional<ProvinceRates> provinceRates(std::string_view code, const calendar::Date& day) {
    const std::string iso = calendar::isoDate(day);
    for (const RateRow& row : rateTable()) {
        if (row.rates.code != code)
            continue;
        if ((row.from.empty() || iso >= row.from) && (row.until.empty() || iso <= row.until))
            return row.rates;
    }
    return std::nullopt;
}

bool isHstProvince(std::string_view code) {
    return code == "NB" || code == "NL" || code == "NS" || code == "ON" || code == "PE";
}

bool isPstProvince(std::string_view code) {
    return code == "BC" || code == "MB" || code == "SK";
}

} // namespace backend::salestax
