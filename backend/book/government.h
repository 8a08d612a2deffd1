#pragma once

#include "linefigures.h"

#include <string>
#include <vector>

namespace backend::book {

inline constexpr const char* kCanadaRevenueAgency = "Canada Revenue Agency";
inline constexpr const char* kRevenuQuebec = "Revenu Québec";
inline constexpr const char* kAustralianTaxationOffice = "Australian Taxation Office";
inline constexpr const char* kSuperannuationFunds = "Superannuation funds";
inline constexpr const char* kIrsForm941 = "IRS (Form 941)";
inline constexpr const char* kIrsFuta = "IRS (FUTA)";

/** @brief One tax or contribution of a pay, on one side, and who it is remitted to. */
struct GovernmentItem {
    std::string name; // "CPP (employer)"
    std::string payee;
    std::string accountCode; // the journal code of the payee's payable account
    Cents amount = 0;
};

/** @brief What one payee is owed, with the code of its payable account. */
struct PayeeTotal {
    std::string payee;
    std::string accountCode;
    Cents amount = 0;
};

/** The items of one line's figures (employee deductions and employer contributions); zero amounts left out. */
[[nodiscard]] std::vector<GovernmentItem> governmentItems(const std::string& country, const std::string& region,
                                                          const KeyedCents& employee, const KeyedCents& employer);

/** Items of the same name and payee added together, in first-seen order. */
[[nodiscard]] std::vector<GovernmentItem> mergedItems(const std::vector<GovernmentItem>& items);

/** What each payee of the items is owed, in first-seen order. */
[[nodiscard]] std::vector<PayeeTotal> payeeTotals(const std::vector<GovernmentItem>& items);

} // namespace backend::book
