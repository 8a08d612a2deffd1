#include "core/csv/csv.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// A pasted export of about 10 MB: ten columns mixing plain words, numbers, dates, quoted cells
// with commas, doubled quotes and line breaks, CRLF line ends.
std::string makeCsv(std::size_t targetBytes) {
    std::mt19937 random(20260115);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    static const char* const words[] = {
        "ON",        "BC",           "Payroll Calculator", "net_pay",          "biweekly",
        "Vancouver", "frozen pizza", "input_taxed",        "Mon, Jan 5, 2026", "123456789"};
    std::string csv = "row,status,province,salary,pay_periods,pay_date,net_pay,rate,note,answer\r\n";
    csv.reserve(targetBytes + 512);
    for (std::size_t row = 1; csv.size() < targetBytes; ++row) {
        csv += std::to_string(row);
        csv += pick(10) == 0 ? ",400," : ",200,";
        csv += words[pick(2)];
        csv += ',';
        csv += std::to_string(30000 + pick(120000));
        csv += ",26,2026-0";
        csv += std::to_string(1 + pick(9));
        csv += "-1";
        csv += std::to_string(pick(10));
        csv += ',';
        csv += std::to_string(pick(5000)) + "." + std::to_string(10 + pick(90));
        csv += ",0.13,";
        if (pick(3) == 0)
            csv += "\"Sold \"\"as is\"\", heated\"";
        else
            csv += words[pick(10)];
        csv += ",\"Net pay: $2,831.60\nDeductions: $412.05, CPP \"\"base\"\"\"\r\n";
    }
    return csv;
}

void BM_parseCsv(benchmark::State& state) {
    const std::string csv = makeCsv(10 * 1024 * 1024);
    for (auto _ : state) {
        core::CsvTable table = core::parseCsv(csv);
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(csv.size()));
}
BENCHMARK(BM_parseCsv)->Unit(benchmark::kMillisecond);

} // namespace
