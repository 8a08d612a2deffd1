#pragma once

#include "core/json.h"

#include <string>

namespace core {

/** @brief One row of a payroll book page (reports, year end), ready to draw or to write as text. */
struct FigureRow {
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

    friend bool operator==(const FigureRow&, const FigureRow&) = default;
};

/** An amount (absent reads as 0) written as money; throws std::invalid_argument when it is no number. */
[[nodiscard]] std::string moneyOf(const Json& amount);
/** A label with an amount (absent reads as 0) written as money; throws std::invalid_argument when it is no number. */
[[nodiscard]] FigureRow stubRow(std::string label, const Json& value, bool bold = false);
/** A label with a ready text. */
[[nodiscard]] FigureRow stubTextRow(std::string label, std::string text);

} // namespace core
