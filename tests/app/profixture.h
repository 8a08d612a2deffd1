#pragma once

#include "api/corvantaapi.h"
#include "auth/backendclient.h"
#include "common/pagestate.h"
#include "core/registry/catalogue.h"
#include "platform/savelocations.h"
#include "qmltesthelper.h"
#include "stubserver.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Shared by the batch, history and run detail tests.

inline const core::ServiceDef& proService(const char* id) {
    const core::ServiceDef* found = core::serviceById(id);
    Q_ASSERT(found);
    return *found;
}

inline std::string apiPath(const std::string& endpoint) {
    return "/functions/v1/canadian-api/" + endpoint;
}

/** Short waits, so that a stalled stub shows as a time-out within the test. */
inline CorvantaApiTimeouts shortTimeouts() {
    using namespace std::chrono_literals;
    CorvantaApiTimeouts timeouts;
    timeouts.credits = timeouts.run = timeouts.batch = timeouts.history = 500ms;
    return timeouts;
}

/** @brief A CorvantaApi over a scripted stub server (nobody signed in: the stub asks for no token). */
struct StubApi {
    StubServer stub;
    BackendClient client{uniqueVaultService()};
    CorvantaApi api = apiOf(client, testSettings(stub.origin()), shortTimeouts());

    StubApi() { awaitSync(client.initialize(testSettings(stub.origin()))); }
};

/** @brief Records the messages a page asks the window to show. */
class MessageRecorder : public QObject {
public:
    explicit MessageRecorder(PageState* page) {
        connect(page, &PageState::messageRequested, this, [this](const QString& text, int durationMs) {
            messages.append({text, durationMs});
        });
    }
    QList<QPair<QString, int>> messages;
};

/** The window sizes every page is looked at in. */
inline const QList<QSize>& pageSizes() {
    static const QList<QSize> sizes{QSize(1280, 720), QSize(800, 600)};
    return sizes;
}

/**
 * Loads a page with its state in each window size, fails on any QML warning, and keeps a picture
 * of each in $CORVANTA_SCREENSHOTS when that names a folder. Returns false after a QFAIL.
 */
inline bool loadPageCleanly(const QString& page, QObject* state, const QString& pictureName) {
    for (const QSize& size : pageSizes()) {
        QmlPageLoader loader(size);
        QQuickItem* item = loader.load(page, {{QStringLiteral("state"), QVariant::fromValue(state)}});
        if (!item || !loader.settle()) {
            QTest::qFail(qPrintable(page + QStringLiteral(" did not load: ") + loader.warnings().join('\n')), __FILE__,
                         __LINE__);
            return false;
        }
        const QString folder = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            loader.grab(
                QStringLiteral("%1/%2-%3x%4.png").arg(folder, pictureName).arg(size.width()).arg(size.height()));
        if (!loader.warnings().isEmpty()) {
            QTest::qFail(qPrintable(loader.warnings().join('\n')), __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

/**
 * Waits until the page's state is ready, loads the page as loadPageCleanly does, and deletes the
 * state. A failure is the calling test's.
 */
inline void loadWhenSettled(
    const QString& page, QObject* state, const QString& pictureName,
    const std::function<bool()>& ready = [] { return true; }) {
    const std::unique_ptr<QObject> owned(state);
    QVERIFY(waitUntil(ready));
    QVERIFY(loadPageCleanly(page, state, pictureName));
}

/**
 * Chooses a file through one of the page's file dialogs as a user does where the desktop offers
 * no dialog of its own: it opens in the folder of the last file, the name is typed over the
 * suggested one and Enter pressed. False after a QFAIL.
 */
inline bool chooseTypingName(QmlPageLoader& loader, QQuickItem* page, const QString& dialogName, const QString& folder,
                             const QString& name) {
    SaveLocations::of(loader.engine()).remember(QUrl::fromLocalFile(folder + QStringLiteral("/earlier.csv")));
    QObject* dialog = page->findChild<QObject*>(dialogName);
    if (!dialog || !QMetaObject::invokeMethod(dialog, "open") || !loader.settle()) {
        QTest::qFail(qPrintable(dialogName + QStringLiteral(" did not open")), __FILE__, __LINE__);
        return false;
    }
    const QList<QQuickItem*> fields = itemsNamed(loader.window().contentItem(), QStringLiteral("fileNameField"));
    if (fields.isEmpty() || !fields.first()->isVisible()) {
        QTest::qFail(qPrintable(dialogName + QStringLiteral(" has no file name field")), __FILE__, __LINE__);
        return false;
    }
    fields.first()->forceActiveFocus();
    QTest::keySequence(&loader.window(), QKeySequence::SelectAll);
    loader.typeText(name);
    QTest::keyClick(&loader.window(), Qt::Key_Return);
    QTest::qWait(300); // the dialog animates out
    return loader.settle() && !dialog->property("showing").toBool();
}

/** What the page's "Save as CSV…" wrote under a name typed into its dialog (in a folder of its own). */
inline std::optional<QByteArray> savedTypingName(QmlPageLoader& loader, QQuickItem* page, const QString& typed,
                                                 const QString& fileName) {
    QTemporaryDir dir;
    QFile saved(dir.filePath(fileName));
    if (!chooseTypingName(loader, page, QStringLiteral("saveCsvDialog"), dir.path(), typed) ||
        !saved.open(QIODevice::ReadOnly))
        return std::nullopt;
    return saved.readAll();
}
