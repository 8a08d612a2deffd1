#include "prettykey.h"

#include <array>
#include <utility>

namespace core {

std::string prettyKey(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kLabels{{
        {"federal_tax", "Federal tax"},
        {"provincial_tax", "Provincial tax"},
        {"state_tax", "State tax"},
        {"cpp", "CPP"},
        {"cpp2", "CPP2"},
        {"qpp", "QPP"},
        {"qpp2", "QPP2"},
        {"ei", "Employment Insurance (EI)"},
        {"qpip", "QPIP"},
        {"health_premium", "Ontario health premium"},
        {"income_tax", "Income tax"},
        {"payg", "PAYG withholding"},
        {"superannuation", "Superannuation"},
        {"medicare_levy", "Medicare levy"},
    }};
    for (const auto& [name, label] : kLabels) {
        if (name == key)
            return std::string(label);
    }
    std::string label(key);
    for (char& c : label) {
        if (c == '_')
            c = ' ';
    }
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z')
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label;
}

} // namespace core
