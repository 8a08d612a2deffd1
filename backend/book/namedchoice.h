#pragma once

#include "backend/book/bookerror.h"

#include <string_view>
#include <utility>

namespace backend::book {

/** The value a query word names among `choices`; 400 with `refusal` for any other word. */
template <typename Value, std::size_t N>
Value namedChoice(std::string_view name, const std::pair<std::string_view, Value> (&choices)[N], const char* refusal) {
    for (const auto& [word, value] : choices) {
        if (word == name)
            return value;
    }
    throw BookError(400, refusal);
}

} // namespace backend::book
