#include "bankdetails.h"

#include "bodyfields.h"

#include <vector>

namespace backend::book {
namespace {

/** @brief One number of a bank account and the digits it has in its country. */
struct BankNumber {
    std::string key;
    std::size_t fewest;
    std::size_t most;
    std::string refusal;
};

const std::vector<BankNumber>& bankNumbersOf(const std::string& country) {
    static const std::vector<BankNumber> canada{{"transit", 5, 5, "bank.transit must be 5 digits."},
                                                {"institution", 3, 3, "bank.institution must be 3 digits."},
                                                {"account", 7, 12, "bank.account must be 7 to 12 digits."}};
    static const std::vector<BankNumber> australia{{"bsb", 6, 6, "bank.bsb must be 6 digits, such as 062-000."},
                                                   {"account", 1, 9, "bank.account must be 1 to 9 digits."}};
    static const std::vector<BankNumber> unitedStates{{"routing", 9, 9, "bank.routing must be 9 digits."},
                                                      {"account", 4, 17, "bank.account must be 4 to 17 digits."}};
    if (country == "ca")
        return canada;
    if (country == "au")
        return australia;
    return unitedStates;
}

} // namespace

core::Json employeeBank(const std::string& country, const core::Json& sent) {
    const auto& numbers = bankNumbersOf(country);
    std::vector<std::string> texts;
    bool anyGiven = false;
    for (const BankNumber& number : numbers) {
        texts.push_back(textMember(sent, number.key, "bank." + number.key).value_or(""));
        anyGiven = anyGiven || !texts.back().empty();
    }
    // The form always sends the account type, so a type alone is no account.
    core::Json bank = core::Json::object();
    if (!anyGiven)
        return bank;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (texts[i].empty())
            refuse("bank." + numbers[i].key + " is required when bank details are given.");
        bank[numbers[i].key] = digitsField(texts[i], numbers[i].fewest, numbers[i].most, numbers[i].refusal);
    }
    if (country == "us") {
        if (!routingNumberValid(bank["routing"].get<std::string>()))
            refuse("bank.routing is not a valid routing number (its check digit does not match).");
        const std::string type = textMember(sent, "type", "bank.type").value_or("");
        if (type != "checking" && type != "savings")
            refuse("bank.type must be checking or savings.");
        bank["type"] = type;
    }
    return bank;
}

} // namespace backend::book
