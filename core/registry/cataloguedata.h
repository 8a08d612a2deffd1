#pragma once

// Internal to the catalogue: the per-country contents and the option lists they share.

#include "core/registry/catalogue.h"

#include <string>
#include <vector>

namespace core::catalogue_data {

[[nodiscard]] std::vector<ServiceDef> canadianServices();
[[nodiscard]] std::vector<ServiceDef> australianServices();
[[nodiscard]] std::vector<ServiceDef> americanServices();

[[nodiscard]] const std::vector<Option>& canadianProvinces();
[[nodiscard]] const std::vector<Option>& australianStates();
[[nodiscard]] const std::vector<Option>& americanStates();
/** The years a holiday list can be asked for. */
[[nodiscard]] const std::vector<Option>& holidayYears();
/** The 42 choices of the sales-tax category, "Auto-detect from the description" first. */
[[nodiscard]] const std::vector<Option>& taxCategories();

/** A region list behind one leading no-choice option with the given label. */
[[nodiscard]] std::vector<Option> withNoChoice(std::string noChoiceLabel, const std::vector<Option>& list);

} // namespace core::catalogue_data
