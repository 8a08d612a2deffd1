#include "payments.h"

#include "backend/book/bookerror.h"
#include "backend/book/countries.h"
#include "backend/book/filetext.h"
#include "backend/book/namedchoice.h"
#include "backend/book/payees.h"

namespace backend::book {
namespace {

void requirePayableRun(const PaymentInput& input, PaymentFormat format) {
    const std::string country = countryOf(input.business);
    if (format == PaymentFormat::nacha && country != "us")
        throw BookError(400, "NACHA files are for United States businesses.");
    if (format == PaymentFormat::aba && country != "au")
        throw BookError(400, "ABA files are for Australian businesses.");
    const std::string status = textAt(input.run.run, "status");
    if (status == "voided")
        throw BookError(409, "This run was voided, so it has no payment file.");
    if (status == "reversal")
        throw BookError(409, "A reversal run pays nobody, so it has no payment file.");
}

std::string joined(const std::vector<std::string>& parts, std::string_view comma, std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += i + 1 == parts.size() ? last : comma;
        out += parts[i];
    }
    return out;
}

} // namespace

PaymentFormat paymentFormatNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, PaymentFormat> kFormats[]{
        {"csv", PaymentFormat::csv}, {"nacha", PaymentFormat::nacha}, {"aba", PaymentFormat::aba}};
    return namedChoice(name, kFormats, "The payment file format must be csv, nacha or aba.");
}

std::vector<Payee> payeesOf(const PaymentInput& input) {
    std::vector<Payee> payees;
    for (const core::Json& line : input.run.lines) {
        const Cents net = centsAt(line, "net");
        if (net <= 0)
            continue;
        const core::Json* employee = employeeById(input.employees, textAt(line, "employee_id"));
        Payee payee{textAt(line, "employee_name"), textAt(line, "employee_number"), net, core::Json::object()};
        if (employee) {
            if (payee.name.empty())
                payee.name = textAt(*employee, "name");
            if (const std::string number = textAt(*employee, "employee_number"); !number.empty())
                payee.employeeNumber = number;
            if (member(*employee, "bank").is_object())
                payee.bank = member(*employee, "bank");
        }
        payees.push_back(std::move(payee));
    }
    return payees;
}

void requireBankAccounts(const std::vector<Payee>& payees, std::initializer_list<const char*> keys) {
    std::vector<std::string> missing;
    for (const Payee& payee : payees) {
        for (const char* key : keys) {
            if (textAt(payee.bank, key).empty()) {
                missing.push_back(payee.name);
                break;
            }
        }
    }
    if (!missing.empty())
        throw BookError(400, "No bank account for: " + joined(missing, ", ", ", ") + ".");
}

void requireBusinessNumbers(const std::vector<std::string>& missing, std::string_view file) {
    if (!missing.empty())
        throw BookError(400, "Add " + joined(missing, ", ", " and ") + " for the " + std::string(file) +
                                 " file in Business details.");
}

std::string paymentFile(PaymentFormat format, const PaymentInput& input) {
    requirePayableRun(input, format);
    const std::vector<Payee> payees = payeesOf(input);
    switch (format) {
    case PaymentFormat::csv:
        return paymentCsv(input, payees);
    case PaymentFormat::nacha:
        return nachaFile(input, payees);
    case PaymentFormat::aba:
        return abaFile(input, payees);
    }
    throw BookError(500, "The payment file format is not known.");
}

} // namespace backend::book
