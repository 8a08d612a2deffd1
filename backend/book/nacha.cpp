#include "backend/book/bankdetails.h"
#include "backend/book/bookerror.h"
#include "backend/book/filetext.h"
#include "backend/book/payees.h"

#include <vector>

namespace backend::book {
namespace {

constexpr std::size_t kRecordLength = 94;
constexpr std::size_t kBlockingFactor = 10;
constexpr const char* kBatchNumber = "0000001";
constexpr const char* kCreditsOnly = "220";

// YYMMDD of a YYYY-MM-DD date (the leading part of an ISO time too).
std::string shortDate(std::string_view isoDate) {
    return joinedFields({isoDate.substr(2, 2), isoDate.substr(5, 2), isoDate.substr(8, 2)});
}

struct Originator {
    std::string companyId; // "1" + EIN
    std::string odfi;      // nine digits
    std::string name;
};

Originator originatorOf(const core::Json& business) {
    const core::Json& numbers = member(business, "tax_numbers");
    const std::string ein = digitsOf(textAt(numbers, "ein"));
    const std::string odfi = digitsOf(textAt(numbers, "odfi_routing"));
    std::vector<std::string> missing;
    if (ein.size() != 9)
        missing.emplace_back("the Federal EIN");
    if (!routingNumberValid(odfi))
        missing.emplace_back("the bank routing number");
    requireBusinessNumbers(missing, "NACHA");
    return {"1" + ein, odfi, bankFileText(textAt(business, "name"))};
}

void requireRoutableAccounts(const std::vector<Payee>& payees) {
    if (payees.empty())
        throw BookError(400, "No one in this run has net pay to send.");
    requireBankAccounts(payees, {"routing", "account", "type"});
    for (const Payee& payee : payees) {
        if (!routingNumberValid(digitsOf(textAt(payee.bank, "routing"))))
            throw BookError(400, "The routing number of " + payee.name +
                                     " is not a valid bank routing number. Correct it in Edit employee.");
        if (digitsOf(textAt(payee.bank, "account")).size() > 17)
            throw BookError(400, "The account number of " + payee.name +
                                     " is longer than the 17 digits a NACHA file holds. Correct it in Edit employee.");
    }
}

std::string fileHeader(const Originator& originator, std::string_view now) {
    return joinedFields({"101 ", originator.odfi, originator.companyId, shortDate(now), now.substr(11, 2),
                         now.substr(14, 2), "A094101", leftField("", 23), leftField(originator.name, 23),
                         leftField("", 8)});
}

std::string batchHeader(const Originator& originator, std::string_view payDate) {
    return joinedFields({"5", kCreditsOnly, leftField(originator.name, 16), leftField("", 20), originator.companyId,
                         "PPD", leftField("PAYROLL", 10), leftField("", 6), shortDate(payDate), leftField("", 3), "1",
                         originator.odfi.substr(0, 8), kBatchNumber});
}

std::string entryDetail(const Originator& originator, const Payee& payee, std::size_t sequence) {
    const std::string routing = digitsOf(textAt(payee.bank, "routing"));
    const char* code = textAt(payee.bank, "type") == "savings" ? "32" : "22";
    return joinedFields({"6", code, routing, leftField(digitsOf(textAt(payee.bank, "account")), 17),
                         zeroFilled(static_cast<std::uint64_t>(payee.amount), 10),
                         leftField(bankFileText(payee.employeeNumber), 15), leftField(bankFileText(payee.name), 22),
                         leftField("", 2), "0", originator.odfi.substr(0, 8), zeroFilled(sequence, 7)});
}

} // namespace

std::string nachaFile(const PaymentInput& input, const std::vector<Payee>& payees) {
    const Originator originator = originatorOf(input.business);
    requireRoutableAccounts(payees);
    const std::string payDate = textAt(input.run.run, "pay_date");

    std::vector<std::string> records{fileHeader(originator, input.now), batchHeader(originator, payDate)};
    std::uint64_t hash = 0;
    std::uint64_t credit = 0;
    for (std::size_t i = 0; i < payees.size(); ++i) {
        records.push_back(entryDetail(originator, payees[i], i + 1));
        hash += std::stoull(digitsOf(textAt(payees[i].bank, "routing")).substr(0, 8));
        credit += static_cast<std::uint64_t>(payees[i].amount);
    }
    const std::string entryHash = zeroFilled(hash % 10'000'000'000ULL, 10);
    records.push_back(joinedFields({"8", kCreditsOnly, zeroFilled(payees.size(), 6), entryHash, zeroFilled(0, 12),
                                    zeroFilled(credit, 12), originator.companyId, leftField("", 19), leftField("", 6),
                                    originator.odfi.substr(0, 8), kBatchNumber}));
    const std::size_t blocks = (records.size() + 1 + kBlockingFactor - 1) / kBlockingFactor;
    records.push_back(joinedFields({"9", zeroFilled(1, 6), zeroFilled(blocks, 6), zeroFilled(payees.size(), 8),
                                    entryHash, zeroFilled(0, 12), zeroFilled(credit, 12), leftField("", 39)}));
    while (records.size() % kBlockingFactor != 0)
        records.emplace_back(kRecordLength, '9');

    return recordFile(records, kRecordLength, "NACHA");
}

} // namespace backend::book
