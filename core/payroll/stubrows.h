#pragma once

#include "core/json.h"

#include <string>
#include <vector>

namespace core {

/** @brief One row of a pay stub as the stub lays it out, ready to draw or to write as text. */
struct StubRow {
    enum class Kind {
        name,    // the employee's name, large and bold
        caption, // small text under the name
        amount,  // label and money
        text,    // label and a ready text
        heading, // small bold heading
    };
    Kind kind;
    std::string label;
    std::string value; // empty for name, caption and heading
    bool bold = false;
};

/** The rows of one run line's pay stub, top to bottom. */
[[nodiscard]] std::vector<StubRow> payStubRows(const Json& line);

/** A count such as hours: whole numbers without decimals, else at most two (7.499 gives 7.5). */
[[nodiscard]] std::string num(double value);

} // namespace core
