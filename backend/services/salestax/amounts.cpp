#include "amounts.h"

#include "backend/services/service.h"
#include "core/text.h"

#include <cmath>
#include <regex>

namespace backend::salestax {

double roundCents(double amount) {
    // The nudge keeps products such as 100 × 0.09975, stored a hair below 9.975, on the half.
    return std::round(amount * 100.0 * (1.0 + 1e-12)) / 100.0;
}

double roundRate(double rate) {
    return std::round(rate * 1e6) / 1e6;
}

std::string percentText(double rate) {
    std::string text = std::to_string(roundRate(rate) * 100);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text + "%";
}

std::optional<double> amountParam(const core::Json& params, std::string_view key) {
    const auto text = textParam(params, key);
    if (!text)
        return std::nullopt;
    static const std::regex pattern(R"(^-?\d{1,12}(\.\d{1,2})?$)");
    if (!std::regex_match(*text, pattern))
        throw ServiceError(400,
                           std::string(key) + ": \"" + *text + "\" is not an amount (digits, at most two decimals)");
    const double value = std::stod(*text);
    if (value <= 0)
        throw ServiceError(400, std::string(key) + ": must be greater than 0");
    if (value >= 1e9)
        throw ServiceError(400, std::string(key) + ": must be below 1,000,000,000");
    return value;
}

bool flagParam(const core::Json& params, std::string_view key) {
    const auto text = textParam(params, key);
    if (!text)
        return false;
    const std::string lower = core::asciiLower(*text);
    if (lower == "1" || lower == "true" || lower == "yes")
        return true;
    if (lower == "0" || lower == "false" || lower == "no")
        return false;
    throw ServiceError(400, std::string(key) + ": send 1 for yes or leave it out");
}

} // namespace backend::salestax
