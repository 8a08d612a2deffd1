#include "views/answerblocks.h"

#include <QTest>

using namespace Qt::StringLiterals;

/** @brief The answer blocks as AnswerView receives them. */
class TestAnswerBlocks : public QObject {
    Q_OBJECT

private slots:
    void headlineWithAndWithoutSubline() {
        const AnswerBlock full =
            answerBlock(core::HeadlineBlock{"Net pay per period", "$2,345.67", "Biweekly · Ontario"});
        QCOMPARE(full.kind, u"headline"_s);
        QCOMPARE(full.label, u"Net pay per period"_s);
        QCOMPARE(full.value, u"$2,345.67"_s);
        QCOMPARE(full.subline, u"Biweekly · Ontario"_s);
        QCOMPARE(full.title, QString());
        const AnswerBlock bare = answerBlock(core::HeadlineBlock{"Total tax", "13%", std::nullopt});
        QCOMPARE(bare.value, u"13%"_s);
        QCOMPARE(bare.subline, QString());
    }

    void rowsKeepOrderAndOptionalTitle() {
        const AnswerBlock titled = answerBlock(core::RowsBlock{"Deductions", {{"CPP", "$120.00"}, {"EI", "$40.00"}}});
        QCOMPARE(titled.kind, u"rows"_s);
        QCOMPARE(titled.title, u"Deductions"_s);
        QCOMPARE(titled.sectionTitle, u"Deductions"_s);
        QCOMPARE(titled.rows, (QList<AnswerRow>{{u"CPP"_s, u"$120.00"_s}, {u"EI"_s, u"$40.00"_s}}));

        const AnswerBlock untitled = answerBlock(core::RowsBlock{std::nullopt, {}});
        QCOMPARE(untitled.title, QString());
        QCOMPARE(untitled.sectionTitle, u"Details"_s);
        QVERIFY(untitled.rows.isEmpty());
    }

    void noteAndItemsWithOptionalDetail() {
        const AnswerBlock note = answerBlock(core::NoteBlock{"Note", "Rates change on July 1."});
        QCOMPARE(note.kind, u"note"_s);
        QCOMPARE(note.title, u"Note"_s);
        QCOMPARE(note.text, u"Rates change on July 1."_s);
        const AnswerBlock items =
            answerBlock(core::ItemsBlock{"Holidays", {{"Canada Day", "Wed, Jul 1, 2026"}, {"Civic Holiday", ""}}});
        QCOMPARE(items.kind, u"items"_s);
        QCOMPARE(items.sectionTitle, u"Holidays"_s);
        // An empty detail is still a detail line; only a missing one is left out.
        QCOMPARE(items.items, (QList<AnswerItem>{{u"Canada Day"_s, u"Wed, Jul 1, 2026"_s, true},
                                                 {u"Civic Holiday"_s, QString(), true}}));
        const AnswerBlock bare = answerBlock(core::ItemsBlock{"Holidays", {{"Labour Day", std::nullopt}}});
        QVERIFY(!bare.items.first().hasDetail);
    }

    void headlinesFirstThenTheLeadThenFoldedSections() {
        const AnswerLayout layout = answerLayout({
            core::RowsBlock{"Deductions", {{"CPP", "$165.00"}}},
            core::HeadlineBlock{"Net pay per period", "$2,345.67", std::nullopt},
            core::RowsBlock{std::nullopt, {{"Gross pay", "$3,000.00"}}},
            core::ItemsBlock{"Holidays", {{"Canada Day", "Wed, Jul 1, 2026"}}},
        });
        QCOMPARE(layout.headlines.size(), 1);
        QCOMPARE(layout.headlines[0].label, u"Net pay per period"_s);
        QVERIFY(layout.hasLead);
        QCOMPARE(layout.lead.title, u"Deductions"_s);
        QCOMPARE(layout.folded.size(), 2);
        QCOMPARE(layout.folded[0].sectionTitle, u"Details"_s);
        QCOMPARE(layout.folded[1].sectionTitle, u"Holidays"_s);

        const AnswerLayout onlyHeadline = answerLayout({core::HeadlineBlock{"Total", "1", std::nullopt}});
        QVERIFY(!onlyHeadline.hasLead);
        QVERIFY(onlyHeadline.folded.isEmpty());
    }

    void emptyListAndNonAsciiText() {
        const AnswerLayout empty = answerLayout({});
        QVERIFY(empty.headlines.isEmpty() && !empty.hasLead && empty.folded.isEmpty());
        const AnswerBlock note = answerBlock(core::NoteBlock{"Québec — taux", "TVQ 9,975 % …"});
        QCOMPARE(note.title, u"Québec — taux"_s);
        QCOMPARE(note.text, u"TVQ 9,975 % …"_s);
    }
};

QTEST_GUILESS_MAIN(TestAnswerBlocks)
#include "tst_answerblocks.moc"
