#include "views/answerblocks.h"

#include <QTest>

using namespace Qt::StringLiterals;

/** @brief The answer blocks as AnswerView receives them. */
class TestAnswerBlocks : public QObject {
    Q_OBJECT

private slots:
    void headlineWithAndWithoutSubline() {
        const QVariantList blocks = answerBlocksToVariant({
            core::HeadlineBlock{"Net pay per period", "$2,345.67", "Biweekly · Ontario"},
            core::HeadlineBlock{"Total tax", "13%", std::nullopt},
        });
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].toMap(), (QVariantMap{{u"kind"_s, u"headline"_s},
                                                 {u"label"_s, u"Net pay per period"_s},
                                                 {u"value"_s, u"$2,345.67"_s},
                                                 {u"subline"_s, u"Biweekly · Ontario"_s}}));
        const QVariantMap bare = blocks[1].toMap();
        QCOMPARE(bare.value(u"value"_s).toString(), u"13%"_s);
        QVERIFY(!bare.contains(u"subline"_s));
    }

    void rowsKeepOrderAndOptionalTitle() {
        const QVariantList blocks = answerBlocksToVariant({
            core::RowsBlock{"Deductions", {{"CPP", "$120.00"}, {"EI", "$40.00"}}},
            core::RowsBlock{std::nullopt, {}},
        });
        const QVariantMap titled = blocks[0].toMap();
        QCOMPARE(titled.value(u"kind"_s).toString(), u"rows"_s);
        QCOMPARE(titled.value(u"title"_s).toString(), u"Deductions"_s);
        const QVariantList rows = titled.value(u"rows"_s).toList();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].toMap(), (QVariantMap{{u"label"_s, u"CPP"_s}, {u"value"_s, u"$120.00"_s}}));
        QCOMPARE(rows[1].toMap().value(u"label"_s).toString(), u"EI"_s);

        const QVariantMap untitled = blocks[1].toMap();
        QVERIFY(!untitled.contains(u"title"_s));
        QVERIFY(untitled.value(u"rows"_s).toList().isEmpty());
    }

    void noteAndItemsWithOptionalDetail() {
        const QVariantList blocks = answerBlocksToVariant({
            core::NoteBlock{"Note", "Rates change on July 1."},
            core::ItemsBlock{"Holidays", {{"Canada Day", "Wed, Jul 1, 2026"}, {"Civic Holiday", std::nullopt}}},
        });
        QCOMPARE(
            blocks[0].toMap(),
            (QVariantMap{{u"kind"_s, u"note"_s}, {u"title"_s, u"Note"_s}, {u"text"_s, u"Rates change on July 1."_s}}));
        const QVariantMap items = blocks[1].toMap();
        QCOMPARE(items.value(u"kind"_s).toString(), u"items"_s);
        QCOMPARE(items.value(u"title"_s).toString(), u"Holidays"_s);
        const QVariantList entries = items.value(u"items"_s).toList();
        QCOMPARE(entries[0].toMap(), (QVariantMap{{u"text"_s, u"Canada Day"_s}, {u"detail"_s, u"Wed, Jul 1, 2026"_s}}));
        QCOMPARE(entries[1].toMap(), (QVariantMap{{u"text"_s, u"Civic Holiday"_s}}));
    }

    void emptyListAndNonAsciiText() {
        QVERIFY(answerBlocksToVariant({}).isEmpty());
        const QVariantList blocks = answerBlocksToVariant({core::NoteBlock{"Québec — taux", "TVQ 9,975 % …"}});
        QCOMPARE(blocks[0].toMap().value(u"title"_s).toString(), u"Québec — taux"_s);
        QCOMPARE(blocks[0].toMap().value(u"text"_s).toString(), u"TVQ 9,975 % …"_s);
    }
};

QTEST_GUILESS_MAIN(TestAnswerBlocks)
#include "tst_answerblocks.moc"
