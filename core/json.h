#pragma once

#include <nlohmann/json.hpp>

namespace core {

/** @brief The JSON value of the whole project: keeps member order, tells integers from doubles. */
using Json = nlohmann::ordered_json;

} // namespace core
