#include "payroll/bookrowmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

std::vector<BookRowModel::Row> rowsTitled(std::initializer_list<const char*> titles) {
    std::vector<BookRowModel::Row> rows;
    for (const char* title : titles)
        rows.emplace_back(QStringLiteral("person"), QString::fromUtf8(title), QString());
    return rows;
}

} // namespace

class TestCountedListModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCountIsToldOnlyWhenTheNumberOfRowsChanges() {
        BookRowModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy counts(&model, &BookRowModel::countChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        model.setRows(rowsTitled({"Ana", "Ben"}));
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.property("count").toInt(), 2);
        QCOMPARE(counts.size(), 1);

        model.setRows(rowsTitled({"Cy", "Dee"}));
        QCOMPARE(counts.size(), 1);
        QCOMPARE(resets.size(), 2);
        QCOMPARE(model.data(model.index(1), BookRowModel::TitleRole).toString(), QStringLiteral("Dee"));

        model.setRows({});
        QCOMPARE(model.count(), 0);
        QCOMPARE(counts.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCountedListModel)
#include "tst_countedlistmodel.moc"
