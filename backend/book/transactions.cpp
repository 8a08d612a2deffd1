#include "backend/book/bookerror.h"
#include "backend/book/exportparts.h"

#include <map>
#include <utility>

namespace backend::book {
namespace {

const PostingLine kBankAccount{"Payroll bank account", "1010", 0};

std::vector<PostingLine> journalLines(const core::Json& journal) {
    std::vector<PostingLine> lines;
    for (const core::Json& entry : journal) {
        const Cents amount = centsAt(entry, "debit") - centsAt(entry, "credit");
        if (amount != 0)
            lines.push_back({textAt(entry, "account"), textAt(entry, "code"), amount});
    }
    return lines;
}

// Each "<payee> payable" account's code as the run that owes the remittance wrote it.
std::map<std::pair<std::string, std::string>, std::string> payableCodes(const std::vector<BookRun>& runs) {
    std::map<std::pair<std::string, std::string>, std::string> codes;
    for (const BookRun& run : runs) {
        for (const core::Json& entry : listAt(member(run.run, "totals"), "journal"))
            codes.try_emplace({textAt(run.run, "id"), textAt(entry, "account")}, textAt(entry, "code"));
    }
    return codes;
}

void addRunTransactions(const ExportScope& scope, std::vector<Transaction>& out) {
    for (const BookRun* run : scope.runs) {
        const std::string payDate = textAt(run->run, "pay_date");
        out.push_back(
            {payDate, "PR-" + payDate, runMemo(*run), journalLines(listAt(member(run->run, "totals"), "journal"))});
    }
}

void addStubTransactions(const ExportScope& scope, std::vector<Transaction>& out) {
    for (const BookRun* run : scope.runs) {
        const std::string payDate = textAt(run->run, "pay_date");
        for (const core::Json& line : run->lines)
            out.push_back({payDate, "PR-" + payDate, runMemo(*run) + " · " + textAt(line, "employee_name"),
                           journalLines(listAt(line, "journal"))});
    }
}

void addRemittanceTransactions(const ExportScope& scope, const std::vector<BookRun>& runs,
                               std::vector<Transaction>& out) {
    const auto codes = payableCodes(runs);
    for (const core::Json* entry : scope.entries) {
        if (textAt(*entry, "status") != "paid")
            continue;
        const std::string paidAt = textAt(*entry, "paid_at");
        const std::string due = textAt(*entry, "due_date");
        const std::string payable = textAt(*entry, "payee") + " payable";
        const Cents amount = centsAt(*entry, "amount");
        PostingLine bank = kBankAccount;
        bank.amount = -amount;
        const auto code = codes.find({textAt(*entry, "run_id"), payable});
        out.push_back({paidAt.size() >= 10 ? paidAt.substr(0, 10) : due,
                       "REM-" + due,
                       "Remittance to " + textAt(*entry, "payee") + " due " + due,
                       {{payable, code == codes.end() ? std::string() : code->second, amount}, bank}});
    }
}

void requireBalanced(const Transaction& transaction) {
    Cents sum = 0;
    for (const PostingLine& line : transaction.lines)
        sum += line.amount;
    if (sum != 0)
        throw BookError(500, "The transaction \"" + transaction.memo + "\" is out of balance by " + centsText(sum) +
                                 ", so no file was written.");
}

} // namespace

std::vector<Transaction> exportTransactions(ExportType type, const ExportScope& scope,
                                            const std::vector<BookRun>& runs) {
    std::vector<Transaction> transactions;
    switch (type) {
    case ExportType::runs:
    case ExportType::journal:
        addRunTransactions(scope, transactions);
        break;
    case ExportType::stubs:
        addStubTransactions(scope, transactions);
        break;
    case ExportType::ledger:
        addRemittanceTransactions(scope, runs, transactions);
        break;
    }
    std::erase_if(transactions, [](const Transaction& t) { return t.lines.empty(); });
    for (const Transaction& transaction : transactions)
        requireBalanced(transaction);
    return transactions;
}

} // namespace backend::book
