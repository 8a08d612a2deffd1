#include "backend/book/exportparts.h"

namespace backend::book {
namespace {

// A tab or line break would end the IIF field or line early.
std::string iifField(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

std::string usDate(const std::string& isoDate) {
    return isoDate.substr(5, 2) + "/" + isoDate.substr(8, 2) + "/" + isoDate.substr(0, 4);
}

} // namespace

std::string iifFile(const std::vector<Transaction>& transactions) {
    std::string file = "!TRNS\tTRNSID\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\r\n"
                       "!SPL\tSPLID\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO\r\n"
                       "!ENDTRNS\r\n";
    for (const Transaction& transaction : transactions) {
        const std::string date = usDate(transaction.date);
        for (std::size_t i = 0; i < transaction.lines.size(); ++i) {
            const PostingLine& line = transaction.lines[i];
            file += (i == 0 ? "TRNS" : "SPL");
            file += "\t\tGENERAL JOURNAL\t" + date + "\t" + iifField(line.account) + "\t\t" + centsText(line.amount) +
                    "\t" + iifField(transaction.docNumber) + "\t" + iifField(transaction.memo) + "\r\n";
        }
        file += "ENDTRNS\r\n";
    }
    return file;
}

} // namespace backend::book
