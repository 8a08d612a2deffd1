#include "historytable.h"

#include "core/forms/jsonread.h"
#include "core/present/blocks.h"

namespace core {
namespace {

std::string inputsText(const Json& params) {
    std::string text;
    for (const auto& [key, value] : params.items()) {
        if (!text.empty())
            text += "; ";
        text += key + "=" + textForm(value);
    }
    return text;
}

} // namespace

CsvCells historyCsvTable(const std::vector<HistoryRun>& runs) {
    CsvCells table;
    table.reserve(runs.size() + 1);
    table.push_back({"date", "service", "status", "charged", "inputs", "answer"});
    for (const HistoryRun& run : runs) {
        const ServiceDef* service = serviceForRoute(run.route);
        std::string answer;
        if (service && run.result.is_object())
            answer = answerToPlainText(buildAnswerBlocks(*service, run.result));
        table.push_back({run.createdAt, service ? service->name : run.route, run.status, run.charged,
                         inputsText(run.params), std::move(answer)});
    }
    return table;
}

} // namespace core
