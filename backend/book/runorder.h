#pragma once

#include "backend/book/records.h"

#include <vector>

namespace backend::book {

/** The runs by pay date, then by when they were recorded: the order of the book's history. */
[[nodiscard]] std::vector<const BookRun*> runsByPayDate(const std::vector<BookRun>& runs);

} // namespace backend::book
