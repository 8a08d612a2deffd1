#include "bookrows.h"

#include "core/payroll/money.h"

namespace core {

std::string moneyOf(const Json& amount) {
    return money(asDouble(amount));
}

BookRow stubRow(std::string label, const Json& value, bool bold) {
    return {BookRow::Kind::amount, std::move(label), moneyOf(value), bold};
}

BookRow stubTextRow(std::string label, std::string text) {
    return {BookRow::Kind::text, std::move(label), std::move(text)};
}

} // namespace core
