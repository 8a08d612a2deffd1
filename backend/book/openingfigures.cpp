#include "openingfigures.h"

#include "backend/book/records.h"

namespace backend::book {

KeyedCents openingFigures(const core::Json& employee, std::string_view openingKey, bool quebec) {
    KeyedCents figures;
    const core::Json& year = member(member(employee, "opening_ytd"), openingKey);
    if (!year.is_object())
        return figures;
    for (const auto& [key, value] : year.items()) {
        std::string lineKey = key;
        if (key == "pension")
            lineKey = quebec ? "qpp" : "cpp";
        else if (key == "pension2")
            lineKey = quebec ? "qpp2" : "cpp2";
        else if (key == "paygw")
            lineKey = "payg";
        else if (key == "ss")
            lineKey = "social_security";
        addKeyed(figures, lineKey, cents(value));
    }
    return figures;
}

} // namespace backend::book
