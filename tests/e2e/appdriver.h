#pragma once

#include "auth/backendclient.h"
#include "common/settings.h"
#include "main/appwindow.h"

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

/**
 * @brief The whole app in this process: the real window with the session gate, over a backend
 * client with a keychain entry of its own and a preference file in a temporary folder. It finds
 * the pages the window shows and records every warning Qt reports while it lives.
 */
class AppDriver {
public:
    explicit AppDriver(const Settings& settings);
    ~AppDriver();
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    /** Loads the window and waits for its first frame; false when either failed. */
    [[nodiscard]] bool start();
    /** Closes the window and its pages; warnings raised meanwhile are still recorded. */
    void close();

    [[nodiscard]] AuthGateState& gate() { return m_window->gate(); }
    [[nodiscard]] AppServices& services() { return m_window->services(); }
    /** The navigator of the window's engine. */
    [[nodiscard]] Navigator& navigator();
    [[nodiscard]] QQuickWindow& window() { return *m_window->window(); }

    /** The page on top of the window's stack (the gate's page while nothing is pushed). */
    [[nodiscard]] QQuickItem* topPage() const;
    /** The top page's view-model, when it is a State. */
    template <typename State>
    [[nodiscard]] State* topState() const {
        QQuickItem* page = topPage();
        return page ? qobject_cast<State*>(page->property("state").value<QObject*>()) : nullptr;
    }
    /** Pages pushed over the gate. */
    [[nodiscard]] int depth() const;

    /** Visible items made from the app's QML type of that name ("LoginScreen", "RunEntry"). */
    [[nodiscard]] QList<QQuickItem*> visibleItems(const QString& qmlType) const;
    /** A visible text item of the window shows exactly this text. */
    [[nodiscard]] bool showsText(const QString& text) const;

    /** Waits until a page of that QML type is shown and drawn (gate routes and pushed pages alike). */
    bool waitForPage(const QString& qmlType, int timeoutMs = 10000);

    [[nodiscard]] QStringList warnings() const;
    /** The warnings so far, which are then forgotten: what one step of a test raised. */
    [[nodiscard]] QStringList takeWarnings();

    /** Writes the window to <name>.png in $CORVANTA_SCREENSHOTS when that names a folder. */
    void snapshot(const QString& name);

private:
    /** The window's page stack (the StackView the Navigator drives). */
    [[nodiscard]] QQuickItem* stack() const;

    QTemporaryDir m_dir;
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<AppWindow> m_window;
};
