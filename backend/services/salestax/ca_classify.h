#pragma once

#include "classifier.h"

#include <string_view>

namespace backend::salestax {

/**
 * Classifies a product description into a Canadian tax category. `heated` turns food into
 * prepared food; `grocery` turns prepared food into its grocery-format category; children's words
 * ("baby", "kids", …) turn adult clothing into children's clothing. Each adjustment is named in
 * the matched phrases.
 */
[[nodiscard]] Classification classifyCaProduct(std::string_view description, bool grocery, bool heated);

} // namespace backend::salestax
