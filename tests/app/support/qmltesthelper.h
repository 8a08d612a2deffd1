#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

/** Every item under root, depth first, whose objectName is the name. */
[[nodiscard]] QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& objectName);

class QmlPageLoader;

/** For a data-driven test: the columns "key" (int) and "modifiers", and a row per back key of the window. */
void addBackKeyRows();

/**
 * Presses Tab `presses` times in the loader's window; after each press the focused item must be
 * wholly inside the scrolling view that holds it. Returns "" or the first failure, and the furthest
 * any such view was scrolled down in `furthest`.
 */
[[nodiscard]] QString tabKeepsTheFocusInView(QmlPageLoader& loader, int presses, qreal& furthest);

/**
 * @brief Loads one QML file of the app's module into an offscreen window, styled as the app's
 * window is (Material, the Theme's colours), and records every warning Qt reports meanwhile.
 *
 * @code
 *   QmlPageLoader loader;                                   // a 1280 × 720 window
 *   QQuickItem* page = loader.load("screens/HomeScreen.qml", {{"state", QVariant::fromValue(state)}});
 *   QVERIFY2(page && loader.settle(), qPrintable(loader.warningText()));
 *   QVERIFY2(loader.warnings().isEmpty(), qPrintable(loader.warningText()));
 *   loader.grab("/tmp/home.png");                           // to look at it
 * @endcode
 *
 * One loader at a time records warnings (the latest one constructed). Under the offscreen platform
 * the window renders with the software renderer.
 */
class QmlPageLoader {
public:
    explicit QmlPageLoader(QSize windowSize = QSize(1280, 720));
    ~QmlPageLoader();
    QmlPageLoader(const QmlPageLoader&) = delete;
    QmlPageLoader& operator=(const QmlPageLoader&) = delete;

    /**
     * Creates "qrc:/CorvantaApi/<path>" (e.g. "views/AnswerView.qml") with these initial
     * properties (required ones included) and shows it filling the window. Null when it could
     * not be created; the reasons are then among warnings(). A second load replaces the first.
     */
    QQuickItem* load(const QString& path, const QVariantMap& properties = {});
    /** The same for any QML file, e.g. a test's own from QUrl::fromLocalFile. */
    QQuickItem* loadUrl(const QUrl& url, const QVariantMap& properties = {});

    /** Waits until layouts and polish are done and one frame is rendered; false on time-out. */
    bool settle(int timeoutMs = 5000);
    /** Renders the window and writes it to a PNG file; false when it could not be written. */
    bool grab(const QString& pngPath);

    /** Clicks the middle of an item with the left mouse button. */
    void click(QQuickItem* item);
    /** Types the text into the window's focused item, key by key (Latin-1 text). */
    void typeText(const QString& text);

    /** Every warning, critical and fatal message since construction (or the last clear). */
    [[nodiscard]] QStringList warnings() const;
    /** The warnings one per line, for a failure message. */
    [[nodiscard]] QString warningText() const { return warnings().join(u'\n'); }
    void clearWarnings();

    [[nodiscard]] QQmlEngine& engine() { return m_engine; }
    [[nodiscard]] QQuickWindow& window() { return *m_window; }
    /** The loaded item, or null. */
    [[nodiscard]] QQuickItem* item() const { return m_item; }

private:
    static void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_frame = nullptr;
    QQuickItem* m_item = nullptr;
    QStringList m_warnings;
    QmlPageLoader* m_previous = nullptr;
};
