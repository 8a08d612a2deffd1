#include "backend/book/exportparts.h"
#include "backend/book/filetext.h"

#include <map>
#include <utility>

namespace backend::book {
namespace {

// Xero reads dates in the organisation's regional form: month first in the United States.
std::string xeroDate(const std::string& isoDate, const std::string& country) {
    const std::string day = isoDate.substr(8, 2);
    const std::string month = isoDate.substr(5, 2);
    const std::string year = isoDate.substr(0, 4);
    return country == "us" ? month + "/" + day + "/" + year : day + "/" + month + "/" + year;
}

} // namespace

std::string xeroFile(const std::vector<Transaction>& transactions, const std::string& country) {
    const std::string taxRate = country == "au" ? "BAS Excluded" : "Tax Exempt";
    core::CsvCells table{{"*Narration", "*Date", "Description", "*AccountCode", "*TaxRate", "*Amount", "TrackingName1",
                          "TrackingOption1", "TrackingName2", "TrackingOption2"}};
    // Rows with the same narration and date become one journal, so two transactions must never share both.
    std::map<std::pair<std::string, std::string>, int> used;
    for (const Transaction& transaction : transactions) {
        const int seen = ++used[{transaction.memo, transaction.date}];
        const std::string narration =
            seen == 1 ? transaction.memo : transaction.memo + " (" + std::to_string(seen) + ")";
        for (const PostingLine& line : transaction.lines)
            table.push_back({spreadsheetText(narration), xeroDate(transaction.date, country),
                             spreadsheetText(line.account), spreadsheetText(line.code), taxRate, centsText(line.amount),
                             "", "", "", ""});
    }
    return csvFile(table);
}

} // namespace backend::book
