#pragma once

#include "main/authgatestate.h"
#include "stores/preferencestore.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QString>

class BackendClient;

/**
 * @brief The app's window with the session gate, built but not run: the module's entry runs it in
 * the event loop, and tests drive the same window in their own process.
 */
class AppWindow {
public:
    /** The client must be initialised and outlive the window. */
    explicit AppWindow(BackendClient& client, const QString& preferencesPath = PreferenceStore::defaultPath());

    /** The application's names, the Material style and US English; call before the first window. */
    static void configureApplication();

    /** Creates the window with the gate's page; false when it could not be created. */
    [[nodiscard]] bool load();

    [[nodiscard]] AuthGateState& gate() { return m_gate; }
    [[nodiscard]] QQmlApplicationEngine& engine() { return m_engine; }
    /** The window once load() succeeded, else null. */
    [[nodiscard]] QQuickWindow* window() const;

private:
    // Declared before the engine so that every page (and its callbacks into the gate) goes first.
    AuthGateState m_gate;
    QQmlApplicationEngine m_engine;
};
