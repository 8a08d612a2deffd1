#include "backend/book/bookerror.h"
#include "backend/book/filetext.h"
#include "backend/book/payees.h"

#include <vector>

namespace backend::book {
namespace {

constexpr std::size_t kRecordLength = 120;
constexpr const char* kCredit = "53";

struct Remitter {
    std::string bankCode;
    std::string userName;
    std::string userNumber;
    std::string bsb;
    std::string account;
    std::string name;
};

std::string dashedBsb(const std::string& digits) {
    return joinedFields({std::string_view(digits).substr(0, 3), "-", std::string_view(digits).substr(3)});
}

Remitter remitterOf(const core::Json& business) {
    const core::Json& numbers = member(business, "tax_numbers");
    Remitter remitter{bankFileText(textAt(numbers, "bank_code")),    bankFileText(textAt(numbers, "apca_user_name")),
                      digitsOf(textAt(numbers, "apca_user_number")), digitsOf(textAt(numbers, "bank_bsb")),
                      digitsOf(textAt(numbers, "bank_account")),     bankFileText(textAt(business, "name"))};
    std::vector<std::string> missing;
    if (remitter.bankCode.size() != 3)
        missing.emplace_back("the bank code");
    if (remitter.userName.empty())
        missing.emplace_back("the APCA user name");
    if (remitter.userNumber.size() != 6)
        missing.emplace_back("the APCA user number");
    if (remitter.bsb.size() != 6)
        missing.emplace_back("the BSB");
    if (remitter.account.empty() || remitter.account.size() > 9)
        missing.emplace_back("the account number");
    requireBusinessNumbers(missing, "ABA");
    return remitter;
}

void requireAustralianAccounts(const std::vector<Payee>& payees) {
    if (payees.empty())
        throw BookError(400, "No one in this run has net pay to send.");
    requireBankAccounts(payees, {"bsb", "account"});
    for (const Payee& payee : payees) {
        if (digitsOf(textAt(payee.bank, "bsb")).size() != 6)
            throw BookError(400, "The BSB of " + payee.name + " is not six digits. Correct it in Edit employee.");
        const std::size_t accountDigits = digitsOf(textAt(payee.bank, "account")).size();
        if (accountDigits == 0 || accountDigits > 9)
            throw BookError(400, "The account number of " + payee.name +
                                     " must have 1 to 9 digits for an ABA file. Correct it in Edit employee.");
    }
}

// DDMMYY of a YYYY-MM-DD date.
std::string abaDate(std::string_view isoDate) {
    return joinedFields({isoDate.substr(8, 2), isoDate.substr(5, 2), isoDate.substr(2, 2)});
}

std::string detailRecord(const Remitter& remitter, const Payee& payee, std::string_view payDate) {
    return joinedFields(
        {"1", dashedBsb(digitsOf(textAt(payee.bank, "bsb"))), rightField(digitsOf(textAt(payee.bank, "account")), 9),
         " ", kCredit, zeroFilled(static_cast<std::uint64_t>(payee.amount), 10),
         leftField(bankFileText(payee.name), 32), leftField(joinedFields({"PAY ", payDate}), 18),
         dashedBsb(remitter.bsb), rightField(remitter.account, 9), leftField(remitter.name, 16), zeroFilled(0, 8)});
}

} // namespace

std::string abaFile(const PaymentInput& input, const std::vector<Payee>& payees) {
    const Remitter remitter = remitterOf(input.business);
    requireAustralianAccounts(payees);
    const std::string payDate = textAt(input.run.run, "pay_date");

    std::vector<std::string> records{joinedFields({"0", leftField("", 17), "01", remitter.bankCode, leftField("", 7),
                                                   leftField(remitter.userName, 26), remitter.userNumber,
                                                   leftField("PAYROLL", 12), abaDate(payDate), leftField("", 40)})};
    std::uint64_t credit = 0;
    for (const Payee& payee : payees) {
        records.push_back(detailRecord(remitter, payee, payDate));
        credit += static_cast<std::uint64_t>(payee.amount);
    }
    records.push_back(
        joinedFields({"7999-999", leftField("", 12), zeroFilled(credit, 10), zeroFilled(credit, 10), zeroFilled(0, 10),
                      leftField("", 24), zeroFilled(payees.size(), 6), leftField("", 40)}));

    return recordFile(records, kRecordLength, "ABA");
}

} // namespace backend::book
