#include "reminders.h"

#include "bookerror.h"
#include "money.h"
#include "payschedule.h"
#include "records.h"

#include <algorithm>
#include <vector>

namespace backend::book {

namespace {

constexpr int kDueSoonDays = 14;

bool isOpen(const core::Json& entry) {
    const std::string status = textAt(entry, "status");
    return status != "paid" && status != "voided";
}

std::string lastRegularPayDate(const core::Json& runs) {
    std::string last;
    for (const core::Json& run : runs) {
        const std::string kind = textAt(run, "kind");
        if (textAt(run, "status") == "final" && (kind.empty() || kind == "regular"))
            last = std::max(last, textAt(run, "pay_date"));
    }
    return last;
}

} // namespace

core::Json reminders(const core::Json& business, const core::Json& ledgerEntries, const core::Json& runs,
                     const std::string& today) {
    const auto now = calendar::parseIsoDate(today);
    if (!now)
        throw BookError(500, "Reminders need today's date.");
    const std::string soon = calendar::isoDate(calendar::addDays(*now, kDueSoonDays));
    const std::string businessId = textAt(business, "id");

    // A credit (a negative amount, from a voided run already paid) is owed to the business, not by it.
    std::vector<const core::Json*> open;
    for (const core::Json& entry : ledgerEntries)
        if (isOpen(entry) && centsAt(entry, "amount") > 0 && textAt(entry, "due_date") <= soon)
            open.push_back(&entry);
    std::stable_sort(open.begin(), open.end(), [](const core::Json* a, const core::Json* b) {
        return textAt(*a, "due_date") < textAt(*b, "due_date");
    });

    core::Json out = core::Json::array();
    for (const core::Json* entry : open) {
        const std::string due = textAt(*entry, "due_date");
        out.push_back({{"business_id", businessId},
                       {"type", due < today ? "remittance_overdue" : "remittance_due"},
                       {"date", due},
                       {"payee", textAt(*entry, "payee")},
                       {"amount", amountJson(centsAt(*entry, "amount"))},
                       {"entry_id", textAt(*entry, "id")}});
    }
    if (const auto last = calendar::parseIsoDate(lastRegularPayDate(runs))) {
        const int periods = payPeriodsOf(business);
        int count = 1;
        calendar::Date next = payDateAfter(*last, periods, count);
        while (calendar::isoDate(next) < today)
            next = payDateAfter(*last, periods, ++count);
        out.push_back({{"business_id", businessId}, {"type", "next_payday"}, {"date", calendar::isoDate(next)}});
    }
    return {{"reminders", out}};
}

} // namespace backend::book
