#include "masking.h"

#include <vector>

namespace backend::book {
namespace {

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

void maskMembers(core::Json& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (const auto it = object.find(key); it != object.end() && it->is_string())
            *it = maskedNumber(it->get<std::string>());
}

} // namespace

std::string maskedNumber(std::string_view value) {
    std::vector<std::size_t> characterStarts;
    for (std::size_t i = 0; i < value.size(); ++i)
        if (startsCharacter(value[i]))
            characterStarts.push_back(i);
    // Showing the last three of a value that short would show all of it.
    if (characterStarts.size() <= 3)
        return "•••";
    return "•••" + std::string(value.substr(characterStarts[characterStarts.size() - 3]));
}

core::Json employeeForViewer(const core::Json& employee) {
    core::Json masked = employee;
    maskMembers(masked, {"tax_id"});
    if (const auto bank = masked.find("bank"); bank != masked.end() && bank->is_object())
        maskMembers(*bank, {"transit", "institution", "account", "bsb", "routing"});
    return masked;
}

core::Json businessForViewer(const core::Json& business) {
    core::Json masked = business;
    if (const auto numbers = masked.find("tax_numbers"); numbers != masked.end() && numbers->is_object())
        maskMembers(*numbers, {"bank_bsb", "bank_account", "odfi_routing"});
    return masked;
}

} // namespace backend::book
