#include "journal.h"

#include "bookerror.h"
#include "money.h"

namespace backend::book {

namespace {

/** Adds an entry on its natural side, or on the other side when the amount is negative; zero adds none. */
void post(core::Json& journal, const std::string& account, const std::string& code, Cents amount, bool debit) {
    if (amount == 0)
        return;
    if (amount < 0) {
        amount = -amount;
        debit = !debit;
    }
    journal.push_back({{"account", account},
                       {"code", code},
                       {"debit", amountJson(debit ? amount : 0)},
                       {"credit", amountJson(debit ? 0 : amount)}});
}

} // namespace

core::Json journalEntries(const JournalSums& sums) {
    core::Json journal = core::Json::array();
    post(journal, "Wages and salaries", "6100", sums.wages, true);
    post(journal, sums.country == "au" ? "Superannuation expense" : "Employer payroll taxes", "6110",
         sums.employerContributions, true);
    for (const PayeeTotal& payee : sums.payees)
        post(journal, payee.payee + " payable", payee.accountCode, payee.amount, false);
    post(journal, "Employee deductions payable", "2150", sums.adjustmentDeductions, false);
    post(journal, "Net pay (wages payable)", "2100", sums.net, false);
    checkBalanced(journal);
    return journal;
}

core::Json swappedJournal(const core::Json& journal) {
    core::Json swapped = journal;
    for (core::Json& entry : swapped)
        std::swap(entry["debit"], entry["credit"]);
    checkBalanced(swapped);
    return swapped;
}

void checkBalanced(const core::Json& journal) {
    Cents debits = 0;
    Cents credits = 0;
    for (const core::Json& entry : journal) {
        debits += centsAt(entry, "debit");
        credits += centsAt(entry, "credit");
    }
    if (debits != credits)
        throw BookError(500, "The run's journal does not balance (debits " + moneyText(debits) + ", credits " +
                                 moneyText(credits) + "), so nothing was recorded.");
}

} // namespace backend::book
