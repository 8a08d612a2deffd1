#pragma once

#include <stdexcept>
#include <string>

namespace backend::book {

/** @brief A refusal of the payroll book: the HTTP status to answer with and a sentence a user can act on. */
class BookError : public std::runtime_error {
public:
    BookError(int status, const std::string& message) : std::runtime_error(message), m_status(status) {}

    [[nodiscard]] int status() const noexcept { return m_status; }

private:
    int m_status;
};

} // namespace backend::book
