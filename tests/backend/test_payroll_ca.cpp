// Canadian payroll rules: contributions and their ceilings, federal and provincial tax, Quebec.

#include "servicecall.h"

#include <gtest/gtest.h>

#include <string>

namespace {

core::Json run(const core::Json& params) {
    return backendtest::callService("payroll", params);
}

std::string refusal(const core::Json& params) {
    return backendtest::badRequestMessage("payroll", params);
}

double sumOfDeductions(const core::Json& section) {
    double sum = 0;
    for (const char* key : {"federal_tax", "provincial_tax", "cpp", "cpp2", "qpp", "qpp2", "ei", "qpip"})
        if (section.contains(key))
            sum += section[key].get<double>();
    return sum;
}

} // namespace

TEST(CaPayroll, OntarioSalaryByHand) {
    // CPP  (74,600 − 3,500) × 5.95% = 4,230.45       CPP2 (78,000 − 74,600) × 4% = 136.00
    // EI   68,900 × 1.63% = 1,123.07
    // taxable 78,000 − 4,230.45 / 5.95 − 136 = 77,153.00
    // federal 58,523 × 14% + 18,630 × 20.5% = 12,012.37
    //   − 14% × (16,452 + 4,230.45 × 4.95 / 5.95 + 1,123.07 + 1,500) = − 3,163.23 → 8,849.14
    // Ontario 53,891 × 5.05% + 23,262 × 9.15% = 4,849.97 − 5.05% × (12,989 + 3,519.45 + 1,123.07) = 3,959.58
    //   surtax 0 (3,959.58 < 5,818) + health premium min(750, 600 + 25% × 5,153) = 750 → 4,709.58
    // net 78,000 − 8,849.14 − 4,709.58 − 4,230.45 − 136 − 1,123.07 = 58,951.76; / 26 = 2,267.37
    const core::Json a = run({{"province", "ON"}, {"salary", "78,000"}, {"pay_periods", "26"}, {"year", "2026"}});
    const core::Json& annual = a["annual"];
    EXPECT_DOUBLE_EQ(annual["cpp"], 4230.45);
    EXPECT_DOUBLE_EQ(annual["cpp2"], 136.00);
    EXPECT_DOUBLE_EQ(annual["ei"], 1123.07);
    EXPECT_DOUBLE_EQ(annual["federal_tax"], 8849.14);
    EXPECT_DOUBLE_EQ(annual["provincial_tax"], 4709.58);
    EXPECT_DOUBLE_EQ(annual["net_pay"], 58951.76);
    EXPECT_DOUBLE_EQ(a["tax_details"]["annual_taxable_income"], 77153.00);
    EXPECT_DOUBLE_EQ(a["tax_details"]["ontario_health_premium_amount"], 750.00);

    const core::Json& pay = a["per_period"];
    EXPECT_DOUBLE_EQ(pay["gross"], 3000.00);
    EXPECT_DOUBLE_EQ(pay["cpp"], 162.71);
    EXPECT_DOUBLE_EQ(pay["ei"], 43.20);
    EXPECT_DOUBLE_EQ(pay["net_pay"], 2267.37);
    EXPECT_NEAR(pay["total_deductions"].get<double>(), sumOfDeductions(pay), 1e-9);

    // Employer: CPP and CPP2 matched, EI at 1.4 times: 162.71 + 5.23 + 60.48
    EXPECT_DOUBLE_EQ(a["employer"]["ei_contributions"], 60.48);
    EXPECT_DOUBLE_EQ(a["employer_cost"], 3228.42);
    EXPECT_DOUBLE_EQ(a["employer_annual"]["ei_contributions"], 1572.30);
    EXPECT_EQ(a["rate_version"], "ca-2026.1");
    EXPECT_EQ(a["effective_date"], "2026-01-01");
    EXPECT_EQ(a["source"], "Local development backend");
}

TEST(CaPayroll, PerPeriodContributionsStopAtTheirMaximums) {
    // CPP  min(5.95% × (3,000 − 3,500 / 26), 4,230.45 − 4,200) = min(170.49, 30.45) = 30.45
    // CPP2 (72,000 + 3,000 − 74,600) × 4% = 16.00
    // EI   min(3,000 × 1.63%, 1,123.07 − 1,100) = 23.07
    // taxable 26 × 3,000 − 4,230.45 / 5.95 − min(26 × 16, 416) = 76,873 (CPP counts at its maximum, reached now)
    // federal 8,193.22 + 18,350 × 20.5% − 3,163.23 = 8,791.74 / 26 = 338.14
    // Ontario 2,721.50 + 22,982 × 9.15% − 890.39 + 750 = 4,683.96 / 26 = 180.15
    const core::Json a = run({{"province", "ON"},
                              {"gross_per_period", "3000"},
                              {"year", "2026"},
                              {"ytd_gross", "72000"},
                              {"ytd_cpp", "4200"},
                              {"ytd_ei", "1100"}});
    const core::Json& pay = a["per_period"];
    EXPECT_DOUBLE_EQ(pay["cpp"], 30.45);
    EXPECT_DOUBLE_EQ(pay["cpp2"], 16.00);
    EXPECT_DOUBLE_EQ(pay["ei"], 23.07);
    EXPECT_DOUBLE_EQ(pay["federal_tax"], 338.14);
    EXPECT_DOUBLE_EQ(pay["provincial_tax"], 180.15);
    EXPECT_DOUBLE_EQ(a["employer"]["ei_contributions"], 32.30); // 23.07 × 1.4
    EXPECT_EQ(a["basis"], "gross_per_period");

    const core::Json capped = run({{"province", "ON"},
                                   {"gross_per_period", "3000"},
                                   {"year", "2026"},
                                   {"ytd_cpp", "4230.45"},
                                   {"ytd_ei", "1123.07"},
                                   {"ytd_gross", "90000"},
                                   {"ytd_cpp2", "416"}});
    EXPECT_DOUBLE_EQ(capped["per_period"]["cpp"], 0.0);
    EXPECT_DOUBLE_EQ(capped["per_period"]["cpp2"], 0.0);
    EXPECT_DOUBLE_EQ(capped["per_period"]["ei"], 0.0);
}

TEST(CaPayroll, PeriodNumberStandsInForMissingYearToDateAmounts) {
    const core::Json first = run({{"province", "AB"}, {"gross_per_period", "3000"}, {"year", "2026"}});
    EXPECT_DOUBLE_EQ(first["per_period"]["cpp"], 170.49);
    EXPECT_DOUBLE_EQ(first["per_period"]["cpp2"], 0.0);
    // Period 26: 25 earlier pays of 170.49 passed the 4,230.45 maximum; 75,000 earned before is over the YMPE.
    const core::Json last =
        run({{"province", "AB"}, {"gross_per_period", "3000"}, {"year", "2026"}, {"period_number", "26"}});
    EXPECT_DOUBLE_EQ(last["per_period"]["cpp"], 0.0);
    EXPECT_DOUBLE_EQ(last["per_period"]["cpp2"], 120.00); // (78,000 − 75,000) × 4%
    EXPECT_DOUBLE_EQ(last["per_period"]["ei"], 0.0);
    EXPECT_DOUBLE_EQ(last["year_to_date_before_this_pay"]["gross_earnings"], 75000.0);
    EXPECT_EQ(last["period_number"], 26);
}

TEST(CaPayroll, QuebecUsesQppQpipAndTheFederalAbatement) {
    const core::Json a = run({{"province", "QC"}, {"salary", "78000"}, {"year", "2026"}});
    const core::Json& annual = a["annual"];
    EXPECT_FALSE(annual.contains("cpp"));
    EXPECT_DOUBLE_EQ(annual["qpp"], 4479.30); // (74,600 − 3,500) × 6.3%
    EXPECT_DOUBLE_EQ(annual["qpp2"], 136.00);
    EXPECT_DOUBLE_EQ(annual["ei"], 895.70);                               // 68,900 × 1.30%
    EXPECT_DOUBLE_EQ(annual["qpip"], 335.40);                             // 78,000 × 0.43%
    EXPECT_DOUBLE_EQ(a["employer_annual"]["qpip_contributions"], 469.56); // 78,000 × 0.602%
    const double abatement = a["tax_details"]["quebec_abatement_amount"];
    EXPECT_NEAR(annual["federal_tax"].get<double>(), abatement / 0.165 * 0.835, 0.02);
    EXPECT_GT(annual["provincial_tax"].get<double>(), annual["federal_tax"].get<double>());
}

TEST(CaPayroll, EveryProvinceAnswersWithConsistentFigures) {
    for (const char* province : {"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"}) {
        const core::Json a = run({{"province", province}, {"salary", "78000"}, {"year", "2026"}});
        const double net = a["per_period"]["net_pay"];
        EXPECT_GT(net, 2100) << province;
        EXPECT_LT(net, 2500) << province;
        EXPECT_NEAR(a["annual"]["total_deductions"].get<double>(), sumOfDeductions(a["annual"]), 1e-6) << province;
        EXPECT_GT(a["annual"]["provincial_tax"].get<double>(), 0) << province;
        EXPECT_EQ(a["province"], province);
    }
}

TEST(CaPayroll, YearComesFromTheParamOrThePayDate) {
    const core::Json y2025 = run({{"province", "BC"}, {"salary", "78000"}, {"year", "2025"}});
    EXPECT_EQ(y2025["year"], 2025);
    EXPECT_DOUBLE_EQ(y2025["annual"]["cpp"], 4034.10); // (71,300 − 3,500) × 5.95%
    EXPECT_DOUBLE_EQ(y2025["annual"]["ei"], 1077.48);  // 65,700 × 1.64%
    const core::Json byDate = run({{"province", "BC"}, {"salary", "78000"}, {"pay_date", "2025-06-13"}});
    EXPECT_EQ(byDate["year"], 2025);
    EXPECT_EQ(byDate["pay_date"], "2025-06-13");
    EXPECT_EQ(refusal({{"province", "BC"}, {"salary", "78000"}, {"pay_date", "2024-12-31"}}),
              "pay_date must fall in 2025 or 2026, the years with payroll tables.");
}

TEST(CaPayroll, LowAndZeroPayOweNoIncomeTax) {
    const core::Json zero = run({{"province", "ON"}, {"salary", "0"}, {"year", "2026"}});
    EXPECT_DOUBLE_EQ(zero["per_period"]["net_pay"], 0.0);
    EXPECT_DOUBLE_EQ(zero["annual"]["cpp"], 0.0);
    const core::Json low = run({{"province", "BC"}, {"salary", "15000"}, {"year", "2026"}});
    EXPECT_DOUBLE_EQ(low["annual"]["federal_tax"], 0.0);
    EXPECT_DOUBLE_EQ(low["annual"]["provincial_tax"], 0.0);
}

TEST(CaPayroll, RefusesWhatItCannotRead) {
    EXPECT_EQ(refusal({{"province", "ON"}, {"salary", "78000"}, {"gross_per_period", "3000"}}),
              "Send salary or gross_per_period, not both.");
    EXPECT_EQ(refusal({{"province", "ON"}}), "salary or gross_per_period is required.");
    EXPECT_EQ(refusal({{"province", "ON"}, {"salary", "78k"}}), "salary must be a number such as 78000 or 78,000.50.");
    EXPECT_EQ(refusal({{"province", "ON"}, {"gross_per_period", "-3000"}}), "gross_per_period must not be negative.");
    EXPECT_EQ(refusal({{"salary", "78000"}}), "province is required.");
    EXPECT_NE(refusal({{"province", "XX"}, {"salary", "78000"}}).find("province must be AB, BC"), std::string::npos);
    EXPECT_NE(refusal({{"province", "ON"}, {"salary", "78000"}, {"pay_periods", "27"}}).find("pay_periods must be"),
              std::string::npos);
    EXPECT_EQ(refusal({{"province", "ON"}, {"salary", "78000"}, {"year", "2024"}}), "year must be 2025 or 2026.");
    EXPECT_EQ(refusal({{"province", "ON"}, {"gross_per_period", "3000"}, {"period_number", "27"}}),
              "period_number must be between 1 and 26.");
    EXPECT_EQ(refusal({{"province", "ON"}, {"gross_per_period", "3000"}, {"ytd_cpp", "lots"}}),
              "ytd_cpp must be a number such as 78000 or 78,000.50.");
    EXPECT_EQ(refusal({{"province", "ON"}, {"salary", "78000"}, {"ytd_qpp", "x"}}),
              "ytd_qpp must be a number such as 78000 or 78,000.50.");
    EXPECT_EQ(refusal({{"province", "ON"}, {"salary", "78000"}, {"pay_date", "2026-13-01"}}),
              "pay_date must be a date written YYYY-MM-DD.");
}
