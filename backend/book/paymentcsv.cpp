#include "backend/book/countries.h"
#include "backend/book/filetext.h"
#include "backend/book/payees.h"

#include <vector>

namespace backend::book {
namespace {

struct BankColumn {
    const char* header;
    const char* key;
};

std::vector<BankColumn> bankColumns(const std::string& country) {
    if (country == "au")
        return {{"bsb", "bsb"}, {"account", "account"}};
    if (country == "us")
        return {{"routing", "routing"}, {"account", "account"}, {"account_type", "type"}};
    return {{"transit", "transit"}, {"institution", "institution"}, {"account", "account"}};
}

} // namespace

std::string paymentCsv(const PaymentInput& input, const std::vector<Payee>& payees) {
    const std::vector<BankColumn> columns = bankColumns(countryOf(input.business));
    std::vector<core::Json> header{"employee_name", "employee_number", "amount", "pay_date"};
    for (const BankColumn& column : columns)
        header.emplace_back(column.header);
    header.emplace_back("note");
    core::CsvCells table{std::move(header)};
    const std::string payDate = textAt(input.run.run, "pay_date");
    for (const Payee& payee : payees) {
        std::vector<core::Json> row{spreadsheetText(payee.name), spreadsheetText(payee.employeeNumber),
                                    centsText(payee.amount), payDate};
        bool complete = true;
        for (const BankColumn& column : columns) {
            const std::string value = textAt(payee.bank, column.key);
            complete = complete && !value.empty();
            row.emplace_back(spreadsheetText(value));
        }
        row.emplace_back(complete ? "" : "No bank account on file");
        table.push_back(std::move(row));
    }
    return csvFile(table);
}

} // namespace backend::book
