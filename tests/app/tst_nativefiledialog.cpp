#include "platform/savelocations.h"
#include "qmltesthelper.h"

#include <QFile>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/**
 * @brief The save dialog on a desktop that offers its own (a GNOME session under Xvfb, where Qt
 * shows GTK's dialog): the desktop's dialog is shown, and what it returns is still completed and
 * asked about. The test drives the desktop's dialog through Qt, as it reports a typed name.
 */
class TestNativeFileDialog : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        if (!SaveLocations().nativeDialog())
            QSKIP("Qt shows no desktop file dialog here (run under Xvfb as a GNOME session with the GTK theme)");
    }

    void aNameWithoutSuffixIsCompletedAndAskedAbout() {
        QFile existing(m_dir.filePath(u"report.csv"_s));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        QmlPageLoader loader;
        SaveLocations::of(loader.engine()).remember(QUrl::fromLocalFile(m_dir.filePath(u"earlier.csv"_s)));
        QQuickItem* dialog =
            loader.load(u"views/SaveFileDialog.qml"_s, {{u"title"_s, u"Save as CSV"_s},
                                                        {u"nameFilters"_s, QStringList{u"CSV files (*.csv)"_s}},
                                                        {u"defaultSuffix"_s, u"csv"_s},
                                                        {u"suggestedName"_s, u"report"_s}});
        QVERIFY2(dialog && loader.settle(), qPrintable(loader.warningText()));
        QSignalSpy chosen(dialog, SIGNAL(fileChosen(QUrl)));
        QMetaObject::invokeMethod(dialog, "open");
        QVERIFY(loader.settle());
        QObject* desktopDialog = nullptr;
        for (QObject* child : dialog->children())
            if (child->inherits("QQuickFileDialog"))
                desktopDialog = child;
        QVERIFY(desktopDialog && desktopDialog->property("visible").toBool());
        QVERIFY(!dialog->findChild<QObject*>(u"filePicker"_s)->property("visible").toBool());
        QTRY_COMPARE(desktopDialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(m_dir.path()));

        // "Save" on the name "report": the desktop asked about a file that is not there; report.csv is.
        QMetaObject::invokeMethod(desktopDialog, "accept");
        QTest::qWait(300);
        QVERIFY(loader.settle());
        QCOMPARE(chosen.size(), 0);
        QVERIFY(dialog->findChild<QObject*>(u"replaceDialog"_s)->property("visible").toBool());
        loader.click(itemsNamed(loader.window().contentItem(), u"replaceButton"_s).value(0));
        QTest::qWait(300);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toUrl(), QUrl::fromLocalFile(m_dir.filePath(u"report.csv"_s)));
        QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warningText()));
    }
};

QTEST_MAIN(TestNativeFileDialog)
#include "tst_nativefiledialog.moc"
