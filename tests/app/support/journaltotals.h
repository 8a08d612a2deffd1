#pragma once

#include "core/payroll/stubrows.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

/** The journal's debits and credits in cents, read back from their money form. */
inline std::pair<long long, long long> journalTotalsInCents(const std::vector<core::JournalRow>& rows) {
    const auto cents = [](const std::string& money) {
        long long value = 0;
        for (char c : money)
            if (std::isdigit(static_cast<unsigned char>(c)))
                value = value * 10 + (c - '0');
        return money.rfind('-', 0) == 0 ? -value : value;
    };
    std::pair<long long, long long> totals{0, 0};
    for (const core::JournalRow& row : rows) {
        totals.first += cents(row.debit);
        totals.second += cents(row.credit);
    }
    return totals;
}
