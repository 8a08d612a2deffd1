#pragma once

#include "backend/book/money.h"
#include "backend/book/payments.h"

#include <string>
#include <vector>

namespace backend::book {

/** @brief One credit of a payment file: who is paid, how much, into which account. */
struct Payee {
    std::string name;
    std::string employeeNumber;
    Cents amount = 0;
    core::Json bank; // the employee's "bank" object, empty when none
};

/** The run's lines with net pay above zero, in line order. */
[[nodiscard]] std::vector<Payee> payeesOf(const PaymentInput& input);

/** 400 "No bank account for: …" naming every payee whose bank lacks one of `keys`. */
void requireBankAccounts(const std::vector<Payee>& payees, std::initializer_list<const char*> keys);

/** 400 "Add … for the <file> file in Business details." naming the missing business numbers, if any. */
void requireBusinessNumbers(const std::vector<std::string>& missing, std::string_view file);

[[nodiscard]] std::string paymentCsv(const PaymentInput& input, const std::vector<Payee>& payees);
[[nodiscard]] std::string nachaFile(const PaymentInput& input, const std::vector<Payee>& payees);
[[nodiscard]] std::string abaFile(const PaymentInput& input, const std::vector<Payee>& payees);

} // namespace backend::book
