#pragma once

#include "amounts.h"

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

/** The items of one line's figures (employee deductions and employer contributions); zero amounts left out. */
[[nodiscard]] std::vector<GovernmentItem> governmentItems(const std::string& country, const std::string& region,
                                                          const Amounts& employee, const Amounts& employer);

} // namespace backend::book
