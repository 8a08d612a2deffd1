#pragma once

#include "backend/book/records.h"
#include "core/json.h"

#include <string>
#include <string_view>

namespace backend::book {

enum class PaymentFormat { csv, nacha, aba };

/** The format named by a query value ("csv", "nacha", "aba"); 400 for any other. */
[[nodiscard]] PaymentFormat paymentFormatNamed(std::string_view name);

/** @brief What a payment file is made from. */
struct PaymentInput {
    core::Json business;
    BookRun run;
    core::Json employees = core::Json::array(); // the records of the run's employees: bank and number
    std::string now;                            // the time the file is made, ISO 8601 UTC
};

/**
 * The bank file that pays the run's net pay: one credit per line with net pay above zero.
 * 400 for a format of another country or missing bank details (named); 409 for a voided run or a reversal.
 */
[[nodiscard]] std::string paymentFile(PaymentFormat format, const PaymentInput& input);

} // namespace backend::book
