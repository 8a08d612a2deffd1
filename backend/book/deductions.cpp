#include "deductions.h"

#include "backend/services/payroll/common.h"
#include "backend/services/service.h"
#include "bookerror.h"

namespace backend::book {

core::Json callEngine(core::Json (*engine)(const ServiceRequest&), core::Json params) {
    ServiceRequest request;
    request.params = std::move(params);
    return engine(request);
}

std::string engineFrequency(int periods, const std::vector<std::pair<int, std::string>>& names,
                            const std::string& countryName) {
    std::vector<std::string> choices;
    for (const auto& [count, name] : names) {
        if (count == periods)
            return name;
        choices.push_back(name);
    }
    throw BookError(400, countryName + " pay runs are " + payroll::listOfChoices(choices) + "; this business pays " +
                             std::to_string(periods) + " times a year.");
}

void take(KeyedCents& into, const std::string& key, const core::Json& answer, const char* from) {
    into.emplace_back(key, centsAt(answer, from));
}

Deductions deductionsFor(const DeductionInput& input) {
    try {
        if (input.country == "au")
            return australianDeductions(input);
        if (input.country == "us")
            return unitedStatesDeductions(input);
        return canadianDeductions(input);
    } catch (const ServiceError& error) {
        throw BookError(error.status(), input.name + ": " + error.what());
    }
}

} // namespace backend::book
