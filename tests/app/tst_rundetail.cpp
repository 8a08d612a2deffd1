#include "core/present/blocks.h"
#include "pro/rundetailscreenstate.h"
#include "profixture.h"
#include "views/answerblocks.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using core::Json;

namespace {

const Json holidays = Json::parse(R"({"statutory_count":1,"holidays":[{"date":"2026-07-01","name_en":"Canada Day"}]})");

} // namespace

class TestRunDetail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inputsAreLabelled() {
        const pro::RunDetailScreenState known({.service = proService("ca-holidays"),
                                               .title = u"Statutory Holidays"_s,
                                               .values = {{"province", "ON"}, {"year", "2026"}, {"gross_pay", "12"}},
                                               .data = holidays,
                                               .status = 200,
                                               .line = u"Jan 5, 2026 · 2:05 PM · 1 credit"_s});
        QCOMPARE(known.title(), u"Statutory Holidays"_s);
        QCOMPARE(known.line(), u"Jan 5, 2026 · 2:05 PM · 1 credit"_s);
        // Fields of the service by their labels, in input order; other keys worded from the key.
        QCOMPARE(known.inputLines(), (QStringList{u"Province: ON"_s, u"Year: 2026"_s, u"Gross pay: 12"_s}));

        const pro::RunDetailScreenState unknown(
            {.title = u"retired-route"_s, .values = {{"province", "ON"}}, .data = holidays, .status = 200});
        QCOMPARE(unknown.inputLines(), QStringList{u"Province: ON"_s});

        const pro::RunDetailScreenState none({.title = u"x"_s, .status = 200});
        QVERIFY(none.inputLines().isEmpty());
    }

    void answerKinds_data() {
        QTest::addColumn<bool>("knownService");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notCharged");
        QTest::newRow("502 whatever its answer") << true << R"({"statutory_count":1})" << 502 << "notCharged"
                                                 << u"This run did not produce an answer (status 502), so it was not "
                                                    u"charged."_s;
        QTest::newRow("200 without answer") << true << "null" << 200 << "notCharged"
                                            << u"This run did not produce an answer (status 200), so it was not "
                                               u"charged."_s;
        QTest::newRow("unknown service") << false << R"({"x":1})" << 200 << "json" << QString();
        QTest::newRow("known service") << true << QString::fromStdString(holidays.dump()) << 200 << "blocks"
                                       << QString();
    }
    void answerKinds() {
        QFETCH(bool, knownService);
        QFETCH(QString, data);
        QFETCH(int, status);
        QFETCH(QString, kind);
        QFETCH(QString, notCharged);
        const pro::RunDetailScreenState state(
            {.service = knownService ? std::optional(proService("ca-holidays")) : std::nullopt,
             .title = u"Run"_s,
             .data = Json::parse(data.toStdString()),
             .status = status});
        QCOMPARE(state.answerKind(), kind);
        QCOMPARE(state.notChargedText(), notCharged);
        QCOMPARE(state.answerJson().isEmpty(), kind != u"json"_s);
        QCOMPARE(state.answer().headlines.isEmpty() && !state.answer().hasLead, kind != u"blocks"_s);
    }

    void unknownRoutesShowIndentedJson() {
        const pro::RunDetailScreenState state({.title = u"retired-route"_s,
                                               .data = Json::parse(R"({"z":"é","nested":{"list":[1,2.5],"empty":{}}})"),
                                               .status = 200});
        QCOMPARE(state.answerJson(),
                 u"{\n  \"z\": \"é\",\n  \"nested\": {\n    \"list\": [\n      1,\n      2.5\n    ],\n"
                 u"    \"empty\": {}\n  }\n}"_s);
    }

    void knownServicesShowAnswerBlocks() {
        const pro::RunDetailScreenState state(
            {.service = proService("ca-holidays"), .title = u"Row 1"_s, .data = holidays, .status = 200});
        const AnswerLayout answer = state.answer();
        QCOMPARE(answer, answerLayout(core::buildAnswerBlocks(proService("ca-holidays"), holidays)));
        const AnswerBlock headline = answer.headlines.front();
        QCOMPARE(headline.kind, u"headline"_s);
        QCOMPARE(headline.label, u"Statutory holidays"_s);
        QCOMPARE(headline.value, u"1"_s);
    }

    void pageLoadsCleanly_data() {
        QTest::addColumn<int>("inputs");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("knownService");
        QTest::addColumn<int>("status");
        QTest::newRow("blocks") << 2 << QString::fromStdString(holidays.dump()) << true << 200;
        QTest::newRow("json") << 0 << R"({"x":1,"nested":{"a":[1,2]}})" << false << 200;
        QTest::newRow("not charged") << 1 << "null" << true << 502;
        QTest::newRow("100 inputs") << 100 << QString::fromStdString(holidays.dump()) << true << 200;
    }
    void pageLoadsCleanly() {
        QFETCH(int, inputs);
        QFETCH(QString, data);
        QFETCH(bool, knownService);
        QFETCH(int, status);
        core::TextMap values;
        for (int i = 0; i < inputs; ++i)
            values.set(i == 0 ? "province" : i == 1 ? "year" : "extra_input_" + std::to_string(i), "ON");
        pro::RunDetailScreenState state(
            {.service = knownService ? std::optional(proService("ca-holidays")) : std::nullopt,
             .title = u"Row 1"_s,
             .values = std::move(values),
             .data = Json::parse(data.toStdString()),
             .status = status,
             .line = u"Answered · 1 credit"_s});
        QVERIFY(loadPageCleanly(u"pro/RunDetailScreen.qml"_s, &state,
                                u"detail-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    }
};

QTEST_MAIN(TestRunDetail)
#include "tst_rundetail.moc"
