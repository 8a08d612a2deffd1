#include "core/csv/csv.h"
#include "core/forms/jsonread.h"
#include "core/present/blocks.h"
#include "localbackend.h"
#include "main/navigator.h"
#include "platform/clipboard.h"
#include "platform/documentsink.h"
#include "pro/batchscreenstate.h"
#include "pro/prohistoryscreenstate.h"
#include "pro/rundetailscreenstate.h"
#include "profixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using core::Json;

namespace {

const QString holidaysPaste = u"year, province\n2026, ON\n, ZZ\n2026\n"_s;

// Three row results as the server sends them: answered, refused, and answered with a shorter answer.
const Json holidaysAnswer = Json::parse(R"({"year":2026,"province":"ON","statutory_count":2,"holidays":[
    {"date":"2026-01-01","name_en":"New Year's Day","name_fr":"Jour de l'An"},
    {"date":"2026-12-25","name_en":"Christmas Day"}]})");
const Json canadaDayAnswer =
    Json::parse(R"({"statutory_count":1,"holidays":[{"date":"2026-07-01","name_en":"Canada Day"}]})");

std::string holidaysReply(bool withBalance = true) {
    Json reply = {{"results",
                   {{{"index", 0}, {"status", 200}, {"data", holidaysAnswer}},
                    {{"index", 1}, {"status", 400}, {"error", "Unknown province ZZ"}},
                    {{"index", 2}, {"status", 200}, {"data", canadaDayAnswer}}}},
                  {"charged", 2}};
    if (withBalance)
        reply["balance"] = 998;
    return reply.dump();
}

std::string manyRowsReply(int count) {
    Json results = Json::array();
    for (int i = 0; i < count; ++i) {
        if (i % 7 == 3)
            results.push_back({{"index", i}, {"status", 400}, {"error", "Unknown province ZZ"}});
        else
            results.push_back({{"index", i}, {"status", 200}, {"data", canadaDayAnswer}});
    }
    return Json{{"results", results}, {"charged", count}, {"balance", 5000 - count}}.dump();
}

QString pasteOfRows(int count) {
    QString paste = u"year,province\n"_s;
    for (int i = 0; i < count; ++i)
        paste += u"2026,ON\n"_s;
    return paste;
}

} // namespace

class TestBatchScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<BatchScreenState> screen(CorvantaApi& api, const char* serviceId = "ca-holidays") {
        return std::make_unique<BatchScreenState>(
            proService(serviceId), api,
            [this]() -> QCoro::Task<> {
                ++m_sessionExpired;
                co_return;
            },
            [this, &api] { return reloadCredits(api); });
    }

    QCoro::Task<std::optional<core::CreditsSummary>> reloadCredits(CorvantaApi& api) {
        ++m_reloads;
        std::optional<core::CreditsSummary> reloaded;
        try {
            reloaded = co_await api.fetchCredits();
        } catch (...) {}
        m_reloaded = reloaded;
        // A local: QCoro 0.8 moves from whatever lvalue co_return names, members included.
        co_return reloaded;
    }

    /** A page whose last run ended with the three holiday rows of holidaysReply. */
    std::unique_ptr<BatchScreenState> ranHolidays(bool withBalance = true) {
        m_stubApi.stub.on("POST", apiPath("app-batch"), StubReply::json(200, holidaysReply(withBalance)));
        auto state = screen(m_stubApi.api);
        state->setCsvText(holidaysPaste);
        awaitSync(state->_run());
        return state;
    }

    StubApi m_stubApi;
    int m_sessionExpired = 0;
    int m_reloads = 0;
    std::optional<core::CreditsSummary> m_reloaded;

private Q_SLOTS:
    void init() {
        m_stubApi.stub.clearRequests();
        m_sessionExpired = m_reloads = 0;
        m_reloaded.reset();
    }

    void pageTexts() {
        auto state = screen(m_stubApi.api);
        QCOMPARE(state->title(), u"Batch · Statutory Holidays"_s);
        QCOMPARE(state->intro(), u"Run Statutory Holidays for many rows at once. Paste a CSV whose first line names "
                                 u"the fields, one run per line after that."_s);
        QCOMPARE(state->fieldsLine(), u"Fields: year, province"_s);
        QCOMPARE(state->runButtonText(), u"Run batch"_s);
        QVERIFY(!state->hasResult());
        state->useExample();
        QCOMPARE(state->csvText(), u"year, province\n2026, AB"_s);

        auto payroll = screen(m_stubApi.api, "ca-payroll");
        payroll->useExample();
        const QStringList lines = payroll->csvText().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].split(u", "_s).size(), 14);
        QVERIFY2(lines[1].startsWith(u"AB, 1000, 1000, 26, 2025, 2026-01-15"_s), qPrintable(lines[1]));
    }

    void parseErrorsAreShownAndNothingIsSent_data() {
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << u" \n\uFEFF"_s << u"Paste your CSV first."_s;
        QTest::newRow("unknown column") << u"Year, Notes\n2026, x"_s
                                        << u"Unknown column \"notes\". Columns must be this service's field names: "
                                           u"year, province"_s;
        QTest::newRow("no data rows") << u"year,province\n,\n , \n"_s << u"No data rows under the header."_s;
        QTest::newRow("101 rows") << pasteOfRows(101) << u"A batch holds at most 100 rows; this paste has 101."_s;
    }
    void parseErrorsAreShownAndNothingIsSent() {
        QFETCH(QString, paste);
        QFETCH(QString, error);
        auto state = screen(m_stubApi.api);
        QSignalSpy errorChanged(state.get(), &BatchScreenState::errorChanged);
        state->setCsvText(paste);
        QCOMPARE(QString::fromStdString(state->_parse().error.value_or("")), error);
        awaitSync(state->_run());
        QCOMPARE(state->error(), error);
        QCOMPARE(errorChanged.count(), 1);
        QVERIFY(!state->running());
        QVERIFY(!state->hasResult());
        QVERIFY(m_stubApi.stub.requestsTo(apiPath("app-batch")).empty());
        QCOMPARE(m_reloads, 0);
    }

    void theParsedRowsAreSent() {
        m_stubApi.stub.on("POST", apiPath("app-batch"), StubReply::json(200, holidaysReply()));
        auto state = screen(m_stubApi.api);
        state->setCsvText(u"\uFEFFProvince, YEAR\nON, 2026\n,\nQC\n\n"_s + pasteOfRows(98).section(u'\n', 1));
        awaitSync(state->_run());
        const auto requests = m_stubApi.stub.requestsTo(apiPath("app-batch"));
        QCOMPARE(requests.size(), 1u);
        const Json body = Json::parse(requests[0].body);
        QCOMPARE(body["route"], Json("holidays"));
        QCOMPARE(body["rows"].size(), 100u);
        const Json& first = body["rows"][0]["params"];
        QCOMPARE(first.size(), 2u);
        QCOMPARE(first["province"], Json("ON"));
        QCOMPARE(first["year"], Json("2026"));
        QCOMPARE(body["rows"][1]["params"].dump(), std::string(R"({"province":"QC"})"));
        QCOMPARE(state->parsedRows().size(), 100u);
        QCOMPARE(state->error(), QString());
    }

    void anEarlierResultStaysWhenThePasteIsWrong() {
        auto state = ranHolidays();
        QVERIFY(state->hasResult());
        state->setCsvText(u"year, notes\n2026, x"_s);
        awaitSync(state->_run());
        QVERIFY(state->error().startsWith(u"Unknown column \"notes\""_s));
        QVERIFY(state->hasResult());
        QCOMPARE(state->rowEntries().size(), 3);

        // The next good run clears the error.
        state->setCsvText(holidaysPaste);
        awaitSync(state->_run());
        QCOMPARE(state->error(), QString());
    }

    void answeredAndFailedRows() {
        auto state = ranHolidays();
        QCOMPARE(m_reloads, 1);
        QVERIFY(!state->running());
        QCOMPARE(state->runButtonText(), u"Run batch"_s);
        QCOMPARE(state->summaryLine(), u"2 of 3 rows answered · 2 credits used · 998 remaining"_s);

        const QVariantList entries = state->rowEntries();
        QCOMPARE(entries.size(), 3);
        const auto entry = [&](int i) { return entries[i].toMap(); };
        QCOMPARE(entry(0)[u"title"_s].toString(), u"Row 1"_s);
        QCOMPARE(entry(0)[u"subtitle"_s].toString(), u"Statutory holidays: 2"_s);
        QCOMPARE(entry(0)[u"answered"_s].toBool(), true);
        QCOMPARE(entry(1)[u"title"_s].toString(), u"Row 2"_s);
        QCOMPARE(entry(1)[u"subtitle"_s].toString(), u"Unknown province ZZ"_s);
        QCOMPARE(entry(1)[u"answered"_s].toBool(), false);
        QCOMPARE(entry(2)[u"subtitle"_s].toString(), u"Statutory holidays: 1"_s);

        QCOMPARE(ranHolidays(false)->summaryLine(), u"2 of 3 rows answered · 2 credits used"_s);
    }

    void rowSubtitlesWithoutHeadlineOrError() {
        m_stubApi.stub.on("POST", apiPath("app-batch"),
                          StubReply::json(200, R"({"results":[{"index":0,"status":200,"data":{"note":"Nothing to add"}},
                                                  {"index":1,"status":200},{"index":2,"status":502,"data":{"x":1}}],
                                                  "charged":1,"balance":12.5})"));
        auto state = screen(m_stubApi.api);
        state->setCsvText(holidaysPaste);
        awaitSync(state->_run());
        const QVariantList entries = state->rowEntries();
        QCOMPARE(entries[0].toMap()[u"subtitle"_s].toString(), u"Answered"_s);
        QCOMPARE(entries[1].toMap()[u"subtitle"_s].toString(), u"Status 200"_s);
        QCOMPARE(entries[1].toMap()[u"answered"_s].toBool(), false);
        QCOMPARE(entries[2].toMap()[u"subtitle"_s].toString(), u"Status 502"_s);
        QCOMPARE(state->summaryLine(), u"1 of 3 rows answered · 1 credits used · 12.5 remaining"_s);
    }

    void refusedAndLostBatches_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("stall");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("sessionExpired");
        QTest::newRow("401 ends the session")
            << 401 << R"({"error":"Invalid JWT"})" << false << false << QString() << 1;
        QTest::newRow("402 shows its message") << 402 << R"({"error":"Not enough credits: 3 needed, 1 left"})" << false
                                               << false << u"Not enough credits: 3 needed, 1 left"_s << 0;
        QTest::newRow("500 message") << 500 << R"({"message":"Engine unavailable"})" << false << false
                                     << u"Engine unavailable"_s << 0;
        const QString warning = QString::fromUtf8(BatchScreenState::lostAnswerWarning);
        QTest::newRow("time-out") << 200 << holidaysReply().c_str() << true << false << warning << 0;
        QTest::newRow("dropped connection") << 200 << holidaysReply().c_str() << false << true << warning << 0;
    }
    void refusedAndLostBatches() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, stall);
        QFETCH(bool, drop);
        QFETCH(QString, error);
        QFETCH(int, sessionExpired);
        StubReply reply = StubReply::json(status, body.toStdString());
        if (stall)
            reply.stall = std::chrono::milliseconds(1500);
        reply.dropMidBody = drop;

        auto state = ranHolidays();
        m_stubApi.stub.on("POST", apiPath("app-batch"), reply);
        m_reloads = 0;
        QSignalSpy running(state.get(), &BatchScreenState::runningChanged);
        awaitSync(state->_run());
        QCOMPARE(state->error(), error);
        QCOMPARE(m_sessionExpired, sessionExpired);
        QCOMPARE(m_reloads, 0);
        QVERIFY(!state->hasResult());
        QVERIFY(!state->running());
        QCOMPARE(running.count(), 2);
    }

    void theGateMayCloseThePageDuringTheBatch() {
        StubReply slow = StubReply::json(200, holidaysReply());
        slow.stall = std::chrono::milliseconds(200);
        m_stubApi.stub.on("POST", apiPath("app-batch"), slow);
        auto state = screen(m_stubApi.api);
        state->setCsvText(holidaysPaste);
        auto task = state->_run();
        QVERIFY(state->running());
        QCOMPARE(state->runButtonText(), u"Running…"_s);
        state.reset();
        awaitSync(std::move(task));
        QCOMPARE(m_reloads, 0);
    }

    void rowDetails() {
        auto state = ranHolidays();
        const auto& rows = state->result()->rows;
        const auto answered = state->_rowDetail(rows[0]);
        QCOMPARE(answered->title(), u"Row 1"_s);
        QCOMPARE(answered->line(), u"Answered · 1 credit"_s);
        QCOMPARE(answered->inputLines(), (QStringList{u"Year: 2026"_s, u"Province: ON"_s}));
        QCOMPARE(answered->answerKind(), u"blocks"_s);

        // Only the inputs filled in the paste.
        const auto failed = state->_rowDetail(rows[1]);
        QCOMPARE(failed->line(), u"Not answered · free"_s);
        QCOMPARE(failed->inputLines(), QStringList{u"Province: ZZ"_s});
        QCOMPARE(failed->notChargedText(),
                 u"This run did not produce an answer (status 400), so it was not charged."_s);
        QCOMPARE(state->_rowDetail(rows[2])->inputLines(), QStringList{u"Year: 2026"_s});

        core::BatchRowResult stray;
        stray.index = 7;
        stray.status = 500;
        QVERIFY(state->_rowDetail(stray)->inputLines().isEmpty());
    }

    void openRowPushesTheDetailPage() {
        auto state = ranHolidays();
        QmlPageLoader loader;
        QQuickItem* stack = loader.load(u"main/AppStack.qml"_s);
        QVERIFY2(stack, qPrintable(loader.warnings().join(u'\n')));
        Navigator::instance()->attach(stack);
        state->_openRow(1);
        QVERIFY(waitUntil([] { return Navigator::instance()->depth() == 1; }));
        const auto* top = qvariant_cast<QQuickItem*>(stack->property("currentItem"));
        QVERIFY(top);
        const auto* detail = qvariant_cast<pro::RunDetailScreenState*>(top->property("state"));
        QVERIFY(detail);
        QCOMPARE(detail->title(), u"Row 2"_s);
        QCOMPARE(detail->status(), 400);
        QVERIFY(loader.settle());
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join(u'\n')));
        Navigator::instance()->popToRoot();
        QMetaObject::invokeMethod(stack, "clear");
    }

    void resultsAsCsv() {
        auto state = ranHolidays();
        const QString expected =
            u"row,status,year,province,year,province,statutory_count,answer\r\n"
            u"1,200,2026,ON,2026,ON,2,\"Statutory holidays: 2\nON\n\nYear: 2026\nProvince: ON\n\nHolidays\n"
            u"- Thu, Jan 1, 2026 · New Year's Day (Jour de l'An)\n- Fri, Dec 25, 2026 · Christmas Day\"\r\n"
            u"2,400,,ZZ,,,,\r\n"
            u"3,200,2026,,,,1,\"Statutory holidays: 1\n\nHolidays\n- Wed, Jul 1, 2026 · Canada Day\""_s;
        QCOMPARE(state->_resultsCsv(), expected);

        MessageRecorder recorder;
        state->_copyResultsCsv();
        QCOMPARE(Clipboard::text(), expected);
        QCOMPARE(recorder.messages, (QList<QPair<QString, int>>{{u"Results copied as CSV"_s, 4000}}));
    }

    void openCsvFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QByteArray csv = "year,province\n2026,QC\n\xc3\x89t\xc3\xa9\n";
        QTest::newRow("UTF-8") << csv << QString::fromUtf8(csv);
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xef\xbb\xbf") + csv << QString::fromUtf8(csv);
        QTest::newRow("Windows line ends") << QByteArray("\xef\xbb\xbfyear\r\n2026\r\n") << u"year\r\n2026\r\n"_s;
    }
    void openCsvFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"rows.csv"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        auto state = screen(m_stubApi.api);
        state->openCsvFile(QUrl::fromLocalFile(path));
        QCOMPARE(state->csvText(), text);
        QVERIFY(!state->csvText().contains(QChar(0xFEFF)));
        QVERIFY(!state->_parse().error);
    }

    void openCsvFileThatCannotBeRead() {
        QTemporaryDir dir;
        const QString latin1 = dir.filePath(u"latin1.csv"_s);
        QFile file(latin1);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("province\nQu\xe9"
                   "bec\n");
        file.close();

        const QString huge = dir.filePath(u"huge.csv"_s);
        QFile hugeFile(huge);
        QVERIFY(hugeFile.open(QIODevice::WriteOnly));
        QVERIFY(hugeFile.resize(DocumentSink::maxReadBytes + 1));
        hugeFile.close();

        auto state = screen(m_stubApi.api);
        state->setCsvText(u"year\n2026"_s);
        MessageRecorder recorder;
        state->openCsvFile(QUrl::fromLocalFile(latin1));
        state->openCsvFile(QUrl::fromLocalFile(dir.filePath(u"missing.csv"_s)));
        state->openCsvFile(QUrl::fromLocalFile(huge));
        QCOMPARE(state->csvText(), u"year\n2026"_s);
        QCOMPARE(recorder.messages.size(), 3);
        QCOMPARE(recorder.messages[2].first, u"huge.csv is too large for a batch (more than 10 MB)."_s);
        QCOMPARE(recorder.messages[0].first, u"latin1.csv is not UTF-8 text. Save it as CSV UTF-8 and try again."_s);
        QVERIFY2(recorder.messages[1].first.startsWith(u"Could not open missing.csv: "_s),
                 qPrintable(recorder.messages[1].first));
    }

    void saveResultsAsCsv() {
        auto state = ranHolidays();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"results.csv"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(20000, 'x'));
        old.close();

        MessageRecorder recorder;
        state->saveResultsCsv(QUrl::fromLocalFile(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), state->_resultsCsv().toUtf8());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"results.csv"_s});
        QCOMPARE(recorder.messages, (QList<QPair<QString, int>>{{u"Results saved to results.csv"_s, 4000}}));

        state->saveResultsCsv(QUrl::fromLocalFile(dir.filePath(u"no such folder/results.csv"_s)));
        QCOMPARE(recorder.messages.size(), 2);
        QVERIFY2(recorder.messages[1].first.startsWith(u"Could not save results.csv: "_s),
                 qPrintable(recorder.messages[1].first));
        QVERIFY(!QFile::exists(dir.filePath(u"no such folder"_s)));
    }

    // A three-row batch through the local backend, then the same rows in the run history.
    void threeHolidayRowsThroughTheLocalBackend() {
        if (!keychainAvailable())
            QSKIP("No OS keychain answers here (run through scripts/test for a private Secret Service)");
        LocalBackend backend;
        BackendClient client(uniqueVaultService());
        awaitSync(client.initialize(backend.settings()));
        QVERIFY(awaitSync(
            client.auth().signUp(u"batch@example.com"_s, u"pw-secret-123"_s, u"https://corvantaapi.test/dashboard"_s)));
        CorvantaApi api(client);
        const core::CreditsSummary before = awaitSync(api.fetchCredits());

        auto state = screen(api);
        state->setCsvText(u"year,province\n2026,ON\n2026,QC\n2025,BC\n"_s);
        awaitSync(state->_run());
        QCOMPARE(state->error(), QString());
        QVERIFY(state->hasResult());
        const auto& rows = state->result()->rows;
        QCOMPARE(rows.size(), 3u);
        for (const core::BatchRowResult& row : rows)
            QVERIFY2(row.answered(), row.error.value_or("no error text").c_str());
        QCOMPARE(state->result()->charged, std::int64_t(3));
        QCOMPARE(m_reloads, 1);
        QVERIFY(m_reloaded);
        QCOMPARE(QString::fromStdString(m_reloaded->balance.dump()),
                 QString::number(before.balance.get<std::int64_t>() - 3));
        QCOMPARE(state->summaryLine(),
                 u"3 of 3 rows answered · 3 credits used · %1 remaining"_s.arg(before.balance.get<std::int64_t>() - 3));

        int expired = 0;
        ProHistoryScreenState history(api, [&expired]() -> QCoro::Task<> {
            ++expired;
            co_return;
        });
        QVERIFY(waitUntil([&] { return history.loadState() != ProHistoryScreenState::LoadState::Loading; }));
        QCOMPARE(history.loadState(), ProHistoryScreenState::LoadState::Loaded);
        QCOMPARE(history.countLine(), u"3 runs, newest first"_s);
        const auto& runs = history.runs()->runs();
        QString expectedCsv = u"date,service,status,charged,inputs,answer"_s;
        for (int i = 0; i < 3; ++i) {
            const core::HistoryRun& run = runs[std::size_t(i)];
            QCOMPARE(run.route, std::string("holidays"));
            QVERIFY(run.batchId);
            const QModelIndex index = history.runs()->index(i);
            QCOMPARE(index.data(HistoryModel::TitleRole).toString(), u"Statutory Holidays"_s);
            QVERIFY2(index.data(HistoryModel::SubtitleRole).toString().endsWith(u" · 1 credit · batch"_s),
                     qPrintable(index.data(HistoryModel::SubtitleRole).toString()));
            QCOMPARE(index.data(HistoryModel::AnsweredRole).toBool(), true);

            // Newest first: the last row of the paste heads the list, with the answer the batch gave.
            const core::BatchRowResult& row = rows[std::size_t(2 - i)];
            const core::TextMap& inputs = state->parsedRows()[std::size_t(row.index)];
            QCOMPARE(run.result, row.data);
            const std::string answer =
                core::answerToPlainText(core::buildAnswerBlocks(proService("ca-holidays"), row.data));
            expectedCsv +=
                u"\r\n"_s + QString::fromStdString(core::toCsv(
                                {{run.createdAt, "Statutory Holidays", 200, true,
                                  "year=" + inputs.value("year") + "; province=" + inputs.value("province"), answer}}));
        }
        QCOMPARE(history._csvText(), expectedCsv);
        MessageRecorder recorder;
        history._copyCsv();
        QCOMPARE(Clipboard::text(), expectedCsv);
        QCOMPARE(recorder.messages, (QList<QPair<QString, int>>{{u"History copied as CSV"_s, 4000}}));
        QCOMPARE(expired, 0);
        awaitSync(client.auth().signOut());
    }

    void theFileDialogsOpen() {
        auto state = ranHolidays();
        QmlPageLoader loader;
        QQuickItem* page = loader.load(u"pro/BatchScreen.qml"_s, {{u"state"_s, QVariant::fromValue(state.get())}});
        QVERIFY(page && loader.settle());
        QVERIFY(fileDialogOpens(loader, page, u"openCsvDialog"_s));
        QVERIFY(fileDialogOpens(loader, page, u"saveCsvDialog"_s));
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warnings().join(u'\n')));
    }

    void pagesLoadCleanly_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("error");
        QTest::newRow("no result") << 0 << QString();
        QTest::newRow("3 rows") << 3 << QString();
        QTest::newRow("100 rows") << 100 << QString();
        QTest::newRow("parse error") << -1 << QString();
    }
    void pagesLoadCleanly() {
        QFETCH(int, rows);
        auto state = screen(m_stubApi.api);
        if (rows > 0) {
            m_stubApi.stub.on("POST", apiPath("app-batch"),
                              StubReply::json(200, rows == 3 ? holidaysReply() : manyRowsReply(rows)));
            state->setCsvText(rows == 3 ? holidaysPaste : pasteOfRows(rows));
            awaitSync(state->_run());
            QCOMPARE(state->rowEntries().size(), rows);
        } else if (rows < 0) {
            state->setCsvText(u"year, notes\n2026, x"_s);
            awaitSync(state->_run());
            QVERIFY(!state->error().isEmpty());
        }
        QVERIFY(loadPageCleanly(u"pro/BatchScreen.qml"_s, state.get(),
                                u"batch-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    }
};

QTEST_MAIN(TestBatchScreen)
#include "tst_batchscreen.moc"
