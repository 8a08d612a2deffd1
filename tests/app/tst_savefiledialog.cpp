#include "platform/savelocations.h"
#include "qmltesthelper.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

/** The file dialogs as a user meets them where the desktop offers none: the app's own picker. */
class TestSaveFileDialog : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QmlPageLoader> m_loader;
    QQuickItem* m_dialog = nullptr;

    QString settingsFile() const { return m_dir.filePath(u"preferences.ini"_s); }

    SaveLocations& locations() { return SaveLocations::of(m_loader->engine()); }

    // A CSV save dialog (or open dialog) whose last file was in this folder.
    bool load(const QString& folder, QSize size = QSize(1280, 720), const QString& file = u"SaveFileDialog.qml"_s) {
        m_loader = std::make_unique<QmlPageLoader>(size);
        locations().useSettingsFile(settingsFile());
        locations().remember(QUrl::fromLocalFile(folder + u"/earlier.csv"_s));
        m_dialog = m_loader->load(u"views/"_s + file, {{u"title"_s, u"Save as CSV"_s},
                                                       {u"nameFilters"_s, QStringList{u"CSV files (*.csv)"_s}},
                                                       {u"defaultSuffix"_s, u"csv"_s},
                                                       {u"suggestedName"_s, u"results.csv"_s}});
        return m_dialog && m_loader->settle();
    }

    bool open() {
        QMetaObject::invokeMethod(m_dialog, "open");
        QTest::qWait(300); // the dialog animates in
        return m_loader->settle() && m_dialog->property("showing").toBool();
    }

    QQuickItem* named(const QString& objectName) {
        const auto found = itemsNamed(m_loader->window().contentItem(), objectName);
        return found.isEmpty() ? nullptr : found.first();
    }

    // The dialogs are popups: objects beside the items, not items themselves.
    bool shown(const QString& popupName) {
        const QObject* popup = m_dialog->findChild<QObject*>(popupName);
        return popup && popup->property("visible").toBool();
    }

    void typeName(const QString& name) {
        QQuickItem* field = named(u"fileNameField"_s);
        QVERIFY(field);
        field->forceActiveFocus();
        QTest::keySequence(&m_loader->window(), QKeySequence::SelectAll);
        m_loader->typeText(name);
    }

    void clickAndSettle(const QString& objectName) {
        QQuickItem* item = named(objectName);
        QVERIFY2(item && item->isVisible() && item->isEnabled(), qPrintable(objectName));
        m_loader->click(item);
        QTest::qWait(300);
        QVERIFY(m_loader->settle());
    }

    QString grabName(const QString& name) const {
        const QString folder = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
        return folder.isEmpty() || !QDir().mkpath(folder) ? QString() : folder + u'/' + name;
    }

private Q_SLOTS:
    void cleanup() {
        if (m_loader)
            QVERIFY2(m_loader->warnings().isEmpty(), qPrintable(m_loader->warningText()));
        m_dialog = nullptr;
        m_loader.reset();
    }

    void typedNameIsSavedInTheShownFolder_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("new name") << u"march results"_s << u"march results.csv"_s;
        QTest::newRow("with the suffix") << u"march.csv"_s << u"march.csv"_s;
        QTest::newRow("another suffix kept") << u"march.txt"_s << u"march.txt"_s;
        QTest::newRow("spaces trimmed") << u"  march  "_s << u"march.csv"_s;
    }
    void typedNameIsSavedInTheShownFolder() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QVERIFY(load(m_dir.path()));
        QSignalSpy chosen(m_dialog, SIGNAL(fileChosen(QUrl)));
        QVERIFY(open());
        QVERIFY(shown(u"filePicker"_s));
        typeName(typed);
        QTest::keyClick(&m_loader->window(), Qt::Key_Return);
        QTest::qWait(300);
        QVERIFY(m_loader->settle());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toUrl(), QUrl::fromLocalFile(m_dir.filePath(saved)));
        QVERIFY(!m_dialog->property("showing").toBool());
    }

    void blankNameSavesNothing() {
        QVERIFY(load(m_dir.path()));
        QSignalSpy chosen(m_dialog, SIGNAL(fileChosen(QUrl)));
        QVERIFY(open());
        typeName(u"   "_s);
        QVERIFY(!named(u"chooseButton"_s)->isEnabled());
        QTest::keyClick(&m_loader->window(), Qt::Key_Return);
        QVERIFY(m_loader->settle());
        QCOMPARE(chosen.size(), 0);
        QVERIFY(shown(u"filePicker"_s));
    }

    void existingFileIsReplacedOnlyWhenTheUserSaysSo() {
        touch(m_dir.filePath(u"results.csv"_s));
        for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
            QVERIFY(load(m_dir.path(), size));
            QSignalSpy chosen(m_dialog, SIGNAL(fileChosen(QUrl)));
            QVERIFY(open());
            const QString picture = grabName(u"save-dialog-%1x%2.png"_s.arg(size.width()).arg(size.height()));
            if (!picture.isEmpty())
                QVERIFY(m_loader->grab(picture));

            // The suggested name is already there: "Save" asks first, "Cancel" keeps the file.
            clickAndSettle(u"chooseButton"_s);
            QVERIFY(shown(u"replaceDialog"_s));
            const QString asking = grabName(u"replace-dialog-%1x%2.png"_s.arg(size.width()).arg(size.height()));
            if (!asking.isEmpty())
                QVERIFY(m_loader->grab(asking));
            QCOMPARE(chosen.size(), 0);
            clickAndSettle(u"keepButton"_s);
            QCOMPARE(chosen.size(), 0);
            QVERIFY(!shown(u"replaceDialog"_s));
            QVERIFY(shown(u"filePicker"_s));
            QVERIFY2(named(u"fileNameField"_s)->property("inputFocused").toBool(), "another name can be typed at once");

            clickAndSettle(u"chooseButton"_s);
            clickAndSettle(u"replaceButton"_s);
            QCOMPARE(chosen.size(), 1);
            QCOMPARE(chosen[0][0].toUrl(), QUrl::fromLocalFile(m_dir.filePath(u"results.csv"_s)));
            QVERIFY(!m_dialog->property("showing").toBool());
            cleanup();
        }
    }

    void foldersOpenFromTheListAndTheLastFolderIsRemembered() {
        QVERIFY(QDir(m_dir.path()).mkpath(u"start/reports"_s));
        touch(m_dir.filePath(u"start/old.csv"_s));
        touch(m_dir.filePath(u"start/notes.txt"_s));
        QVERIFY(load(m_dir.filePath(u"start"_s)));
        QSignalSpy chosen(m_dialog, SIGNAL(fileChosen(QUrl)));
        QVERIFY(open());
        QVERIFY(waitUntilListed(u"old.csv"_s));
        QVERIFY(named(u"entry:reports"_s));
        QVERIFY2(!named(u"entry:notes.txt"_s), "the filter leaves out other files");

        // A file gives its name; a folder opens.
        clickAndSettle(u"entry:old.csv"_s);
        QCOMPARE(named(u"fileNameField"_s)->property("text").toString(), u"old.csv"_s);
        clickAndSettle(u"entry:reports"_s);
        QCOMPARE(named(u"folderPath"_s)->property("text").toString(),
                 QDir::toNativeSeparators(m_dir.filePath(u"start/reports"_s)));
        typeName(u"april"_s);
        clickAndSettle(u"chooseButton"_s);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toUrl(), QUrl::fromLocalFile(m_dir.filePath(u"start/reports/april.csv"_s)));

        // The next run starts there; once the folder is gone, in the documents.
        SaveLocations nextRun;
        nextRun.useSettingsFile(settingsFile());
        QCOMPARE(nextRun.startFolder(), QUrl::fromLocalFile(m_dir.filePath(u"start/reports"_s)));
        QVERIFY(QDir(m_dir.filePath(u"start/reports"_s)).removeRecursively());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(nextRun.startFolder(),
                 QUrl::fromLocalFile(QFileInfo(documents).isDir() ? documents : QDir::homePath()));
    }

    void openingChoosesOnlyAnExistingFile() {
        touch(m_dir.filePath(u"old.csv"_s));
        QVERIFY(load(m_dir.path(), QSize(800, 600), u"OpenFileDialog.qml"_s));
        QSignalSpy chosen(m_dialog, SIGNAL(fileChosen(QUrl)));
        QVERIFY(open());
        QCOMPARE(named(u"chooseButton"_s)->property("text").toString(), u"Open"_s);
        typeName(u"missing"_s);
        QTest::keyClick(&m_loader->window(), Qt::Key_Return);
        QVERIFY(m_loader->settle());
        QCOMPARE(chosen.size(), 0);
        QVERIFY(shown(u"filePicker"_s));

        QVERIFY(waitUntilListed(u"old.csv"_s));
        clickAndSettle(u"entry:old.csv"_s);
        clickAndSettle(u"chooseButton"_s);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toUrl(), QUrl::fromLocalFile(m_dir.filePath(u"old.csv"_s)));
        QVERIFY(!m_dialog->property("showing").toBool());
    }

private:
    bool waitUntilListed(const QString& name) {
        return QTest::qWaitFor([&] { return named(u"entry:"_s + name) != nullptr; }) && m_loader->settle();
    }
};

QTEST_MAIN(TestSaveFileDialog)
#include "tst_savefiledialog.moc"
