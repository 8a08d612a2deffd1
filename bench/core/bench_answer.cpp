#include "core/json.h"
#include "core/present/blocks.h"
#include "core/registry/catalogue.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A postcode answer as the au-postal-code service gives it: a few scalars, a nested object and
// 40 suburb records with more scalars than a compact record has, so each becomes a row group.
std::string postalAnswerText() {
    using core::Json;
    static const char* const suburbs[] = {"bondi_beach", "Tamarama",  "Bronte",   "Clovelly",   "Coogee",
                                          "Randwick",    "Kingsford", "Maroubra", "Kensington", "Paddington"};
    static const char* const kinds[] = {"Delivery Area", "Post Office Boxes", "delivery_area"};
    Json answer = {
        {"postcode", "2026"},
        {"valid_format", true},
        {"valid", true},
        {"state", "NSW"},
        {"state_name", "New South Wales"},
        {"time_zone", "Australia/Sydney"},
        {"region", {{"name", "Eastern Suburbs"}, {"council", "Waverley"}, {"population", 74276}, {"area_km2", 9.2}}},
        {"notes", {"gst_free", "metro", "same_day"}},
        {"source", "Local development backend"},
        {"usage", {{"balance", 997}, {"used", 3}, {"total_purchased", 0}, {"unlimited", false}}},
    };
    Json records = Json::array();
    for (int i = 0; i < 40; ++i) {
        std::string suburb = suburbs[i % 10];
        if (i >= 10)
            suburb.append(" ").append(std::to_string(i / 10));
        records.push_back({
            {"suburb", suburb},
            {"postcode", std::to_string(2000 + i)},
            {"state", "NSW"},
            {"locality_type", kinds[i % 3]},
            {"latitude", -33.89 - i * 0.0137},
            {"longitude", 151.27 + i * 0.0071},
            {"population", 1000 + i * 137},
            {"delivery_office", i % 4 == 0 ? Json(nullptr) : Json("Bondi Junction DF")},
        });
    }
    answer["suburbs"] = records;
    return answer.dump();
}

const std::string& answerText() {
    static const std::string text = postalAnswerText();
    return text;
}

void BM_ParseAnswerJson(benchmark::State& state) {
    const std::string& text = answerText();
    for (auto _ : state) {
        core::Json answer = core::Json::parse(text);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseAnswerJson);

void BM_AnswerBlocksAndPlainText(benchmark::State& state) {
    const core::ServiceDef* service = core::serviceById("au-postal-code");
    if (service == nullptr) {
        state.SkipWithError("au-postal-code is not in the catalogue");
        return;
    }
    const core::Json answer = core::Json::parse(answerText());
    for (auto _ : state) {
        const core::AnswerBlocks blocks = core::buildAnswerBlocks(*service, answer);
        std::string text = core::answerToPlainText(blocks);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(answerText().size()));
}
BENCHMARK(BM_AnswerBlocksAndPlainText);

} // namespace
