#include "platform/documentsink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDocumentSink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bytesAreWrittenAsTheyAreAndReplaceTheFileWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"run.pdf"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(50000, 'x'));
        old.close();

        const QByteArray pdf = QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15) + QByteArray(3, '\0') + "\xFF\r\n";
        DocumentSink::writeBytes(path, pdf);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), pdf);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"run.pdf"_s});
    }

    void aFailedWriteLeavesNothingBehind() {
        QTemporaryDir dir;
        try {
            DocumentSink::writeBytes(dir.filePath(u"no such folder/run.pdf"_s), "%PDF");
            QFAIL("writeBytes did not fail");
        } catch (const DocumentError& error) {
            QVERIFY2(error.text().startsWith(u"Could not save run.pdf: "_s), qPrintable(error.text()));
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDocumentSink)
#include "tst_documentsink.moc"
