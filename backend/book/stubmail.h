#pragma once

#include "backend/book/records.h"
#include "core/json.h"

#include <string>

namespace backend::book {

/** @brief One pay stub e-mail, ready for the outbox. */
struct StubMail {
    std::string to;
    std::string subject;
    std::string body; // plain text: the stub's rows and nothing else of the book
};

/** @brief What a stub e-mail is made from. */
struct StubMailInput {
    core::Json business;
    BookRun run;
    core::Json employee; // the employee whose stub is sent
};

/**
 * The e-mail of the employee's stub in the run. 404 when the employee has no line in the run,
 * 409 for a voided run, 400 when the employee has no e-mail address.
 */
[[nodiscard]] StubMail stubMail(const StubMailInput& input);

} // namespace backend::book
