#include "views/creditstext.h"

#include <QTest>

using namespace Qt::StringLiterals;

/** @brief The texts of the credits pill and of balances. */
class TestCreditsText : public QObject {
    Q_OBJECT

private slots:
    void pillText_data() {
        QTest::addColumn<bool>("known");
        QTest::addColumn<QByteArray>("balance");
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<QString>("expected");
        QTest::newRow("loading") << false << QByteArray("0") << false << u"…"_s;
        QTest::newRow("unlimited wins over a balance") << true << QByteArray("12") << true << u"Unlimited"_s;
        QTest::newRow("integer") << true << QByteArray("41") << false << u"41 credits"_s;
        QTest::newRow("zero") << true << QByteArray("0") << false << u"0 credits"_s;
        QTest::newRow("decimal as sent") << true << QByteArray("2.5") << false << u"2.5 credits"_s;
        QTest::newRow("whole decimal keeps its point") << true << QByteArray("2.0") << false << u"2.0 credits"_s;
        QTest::newRow("text balance") << true << QByteArray("\"many\"") << false << u"many credits"_s;
    }

    void pillText() {
        QFETCH(bool, known);
        QFETCH(QByteArray, balance);
        QFETCH(bool, unlimited);
        QFETCH(QString, expected);
        std::optional<core::CreditsSummary> credits;
        if (known)
            credits = core::CreditsSummary{core::Json::parse(balance.toStdString()), unlimited, 0, 0};
        QCOMPARE(creditsPillText(credits), expected);
    }
};

QTEST_GUILESS_MAIN(TestCreditsText)
#include "tst_creditstext.moc"
