#include "ca_calc.h"

#include "amounts.h"
#include "core/regions.h"

#include <algorithm>

namespace backend::salestax {

namespace {

std::string provinceName(const ProvinceRates& rates) {
    return std::string(core::regionName(core::canadianRegions(), rates.code));
}

constexpr double kSmallMealLimit = 4.00;

// British Columbia's PST on passenger vehicles by purchase price.
double bcVehicleRate(double price) {
    if (price < 55000)
        return 0.07;
    if (price < 56000)
        return 0.08;
    if (price < 57000)
        return 0.09;
    if (price < 125000)
        return 0.10;
    if (price < 150000)
        return 0.15;
    return 0.20;
}

bool inGstBreak(const calendar::Date& day) {
    const std::string iso = calendar::isoDate(day);
    return iso >= "2024-12-14" && iso <= "2025-02-15";
}

} // namespace

CaTaxes calculateCaTaxes(const CaPurchase& purchase) {
    const CaCategory& category = *purchase.category;
    const ProvinceRates& rates = purchase.rates;
    const std::string province(rates.code);
    const double amount = purchase.amount;
    CaTaxes taxes;
    double exact = 0;

    double luxury = 0;
    if (category.luxuryThreshold > 0 && amount > category.luxuryThreshold) {
        if (purchase.previouslyRegistered) {
            taxes.notes.push_back("No luxury tax: the vehicle was registered in Canada before.");
        } else {
            luxury = std::min(0.10 * amount, 0.20 * (amount - category.luxuryThreshold));
            taxes.notes.push_back("Federal luxury tax: the lesser of 10% of the price and 20% of the part above the "
                                  "threshold; GST/HST applies to the price plus that tax.");
        }
    }
    taxes.luxury = roundCents(luxury);
    exact += luxury;
    const double federalBase = amount + luxury;

    Treatment gstHst = category.gstHst;
    if (gstHst == Treatment::taxable && category.gstBreak && inGstBreak(purchase.day)) {
        gstHst = Treatment::zeroRated;
        taxes.notes.push_back("GST/HST relief from 2024-12-14 to 2025-02-15 applies on this date.");
    }

    const bool hstProvince = rates.hst > 0;
    if (category.special == CaSpecial::privateSale) {
        taxes.notes.push_back(
            "Private sale: no GST/HST; the buyer pays the provincial tax when registering the vehicle.");
        if (hstProvince) {
            taxes.rstRate = rates.hst;
            taxes.rst = roundCents(amount * rates.hst);
            exact += amount * rates.hst;
        }
    } else if (gstHst == Treatment::taxable) {
        if (hstProvince) {
            const bool smallMeal =
                category.special == CaSpecial::smallMeal && province == "ON" && amount <= kSmallMealLimit;
            const bool rebate = rebatesHst(category, province) || smallMeal;
            taxes.hstRate = rebate ? kGstRate : rates.hst;
            taxes.hst = roundCents(federalBase * taxes.hstRate);
            exact += federalBase * taxes.hstRate;
            if (rebate) {
                taxes.rebate = roundCents(federalBase * (rates.hst - kGstRate));
                taxes.notes.push_back(provinceName(rates) + " rebates the " + percentText(rates.hst - kGstRate) +
                                      " provincial part of HST at the point of sale" +
                                      (smallMeal ? " on food and drink of $4 or less." : "."));
            }
        } else {
            taxes.gstRate = kGstRate;
            taxes.gst = roundCents(federalBase * kGstRate);
            exact += federalBase * kGstRate;
        }
    } else {
        taxes.notes.push_back(gstHst == Treatment::zeroRated ? "Zero-rated: no GST/HST is charged."
                                                             : "Exempt: no GST/HST is charged.");
    }

    if (rates.pst > 0) {
        double rate = categoryPstRate(category, province, rates.pst);
        if (province == "BC" && category.special == CaSpecial::bcVehicleTiers)
            rate = bcVehicleRate(amount);
        if (province == "BC" && category.special == CaSpecial::privateSale)
            rate = std::max(rate, bcVehicleRate(amount));
        taxes.pstRate = rate;
        taxes.pst = roundCents(amount * rate);
        exact += amount * rate;
        if (rate == 0)
            taxes.notes.push_back(provinceName(rates) + " charges no " + std::string(rates.pstName) +
                                  " on this category.");
    }
    if (rates.qst > 0 && category.qst == Treatment::taxable) {
        taxes.qstRate = rates.qst;
        taxes.qst = roundCents(amount * rates.qst);
        exact += amount * rates.qst;
    }
    taxes.exactTotal = exact;
    return taxes;
}

} // namespace backend::salestax
