#pragma once

#include "backend/services/calendar/date.h"
#include "ca_categories.h"
#include "ca_rates.h"

#include <string>
#include <vector>

namespace backend::salestax {

/** @brief One purchase to tax in Canada. */
struct CaPurchase {
    ProvinceRates rates;
    double amount = 0;
    const CaCategory* category = nullptr;
    calendar::Date day;
    bool previouslyRegistered = false;
};

/** @brief Each tax of a purchase in dollars (rounded to the cent) and the rates applied. */
struct CaTaxes {
    double gst = 0, hst = 0, pst = 0, qst = 0, rst = 0, luxury = 0;
    double rebate = 0; // provincial part of HST rebated at the point of sale
    double gstRate = 0, hstRate = 0, pstRate = 0, qstRate = 0, rstRate = 0;
    double exactTotal = 0; // before rounding, for the effective rate
    std::vector<std::string> notes;

    [[nodiscard]] double totalTax() const { return gst + hst + pst + qst + rst + luxury; }
};

[[nodiscard]] CaTaxes calculateCaTaxes(const CaPurchase& purchase);

} // namespace backend::salestax
