#pragma once

#include "core/json.h"

#include <string>

namespace core {

/** @brief One row of a payroll book page (reports, year end), ready to draw or to write as text. */
struct BookRow {
    enum class Kind {
        note,    // a line of explanation across the page
        heading, // a section heading
        name,    // an employee's name, bold, above their figures
        amount,  // label and money
        text,    // label and a ready text
        entry,   // a title with a line below it
        gap,     // space after an employee's figures
    };
    Kind kind;
    std::string label;
    std::string value; // the money or text of amount and text rows, the second line of an entry
    bool bold = false;

    friend bool operator==(const BookRow&, const BookRow&) = default;
};

/** A label with a value read as an amount (absent or not a number is 0) written as money. */
[[nodiscard]] BookRow stubRow(std::string label, const Json& value, bool bold = false);
/** A label with a ready text. */
[[nodiscard]] BookRow stubTextRow(std::string label, std::string text);

/** The member of an object, or null when the object lacks it or is no object. */
[[nodiscard]] const Json& memberOf(const Json& object, std::string_view key);
/** A value as text: a string as it stands, another value in its text form, null as "". */
[[nodiscard]] std::string textOf(const Json& value);
/** A value read as an amount: a number as it is, anything else 0. */
[[nodiscard]] double amountOf(const Json& value);

} // namespace core
