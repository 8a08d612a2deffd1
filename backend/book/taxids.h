#pragma once

#include <string>
#include <string_view>

namespace backend::book {

/** Canadian social insurance number: nine digits passing the Luhn check. */
[[nodiscard]] bool sinValid(std::string_view digits);
/** Australian tax file number: eight or nine digits whose ATO-weighted sum is a multiple of 11. */
[[nodiscard]] bool tfnValid(std::string_view digits);
/** US social security number: nine digits in a range the SSA issues (no area 000, 666 or 9xx, group 00, serial 0000).
 */
[[nodiscard]] bool ssnValid(std::string_view digits);

/** The employee's "tax_id" for the country, compacted to digits; a number that fails its check is refused. */
[[nodiscard]] std::string employeeTaxId(const std::string& country, std::string_view text);

} // namespace backend::book
