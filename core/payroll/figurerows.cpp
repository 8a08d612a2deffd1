#include "figurerows.h"

#include "core/payroll/money.h"

namespace core {

std::string moneyOf(const Json& amount) {
    return money(asDouble(amount));
}

FigureRow stubRow(std::string label, const Json& value, bool bold) {
    return {FigureRow::Kind::amount, std::move(label), moneyOf(value), bold};
}

FigureRow stubTextRow(std::string label, std::string text) {
    return {FigureRow::Kind::text, std::move(label), std::move(text)};
}

} // namespace core
