#include "payroll/runpdf.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using core::Json;

// A Canadian hourly line with every row the section can show.
Json line(int index) {
    Json line = Json::parse(R"J({"cycle_number":6,"pay_periods":26,"gross":2187,"net":1611.42,"employer_cost":2340.55,
        "inputs":{"hourly":{"regular_hours":80,"hourly_rate":24.5,"regular_pay":1960,"overtime_hours":4,
                            "overtime_multiplier":1.5,"overtime_pay":147,"leave_hours":0},"tips":80},
        "result":{"period":{"federal_tax":241.2,"provincial_tax":98.3,"cpp":119.6,"ei":35.4,"gross":2187,
                            "total_deductions":575.58,"employer":{"total_contributions":153.55}},
                  "ytd_after":{"gross":13122,"cpp":717.6,"cpp2":0,"ei":212.4}},
        "ytd_hours":{"regular_hours":480,"overtime_hours":24,"total_hours":504}})J");
    line["employee_name"] = "Employee " + std::to_string(index);
    return line;
}

RunDocumentSource run(int employees) {
    RunDocumentSource source{QStringLiteral("Maple Bakery"),
                             Json::parse(R"J({"pay_date":"2026-03-13","status":"final","rules_version":"ca-2026.1",
        "totals":{"gross":437400,"net":322284,"employer_cost":468110,
                  "government":[{"name":"Federal income tax","amount":48240},{"name":"CPP (employee)","amount":23920}],
                  "journal":[{"account":"Wages and salaries","debit":437400,"credit":0},
                             {"account":"Net pay (wages payable)","debit":0,"credit":322284}]}})J"),
                             Json::array()};
    for (int i = 1; i <= employees; ++i)
        source.lines.push_back(line(i));
    return source;
}

void buildAndWriteRunPdf(benchmark::State& state) {
    const RunDocumentSource source = run(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray bytes = runPdf(source);
        QFile file(dir.filePath(QStringLiteral("run.pdf")));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(buildAndWriteRunPdf)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
