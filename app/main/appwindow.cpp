#include "main/appwindow.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQuickStyle>

AppWindow::AppWindow(BackendClient& client, const QString& preferencesPath) : m_gate(client, preferencesPath) {
    m_engine.addImportPath(QStringLiteral("qrc:/"));  // the module's pages import CorvantaApi from its resources
}

void AppWindow::configureApplication() {
    QGuiApplication::setApplicationName(QStringLiteral("CorvantaAPI"));
    QGuiApplication::setOrganizationName(QStringLiteral("CorvantaAPI"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("CorvantaAPI"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

bool AppWindow::load() {
    m_engine.setInitialProperties({{QStringLiteral("gate"), QVariant::fromValue<QObject*>(&m_gate)}});
    m_engine.load(QUrl(QStringLiteral("qrc:/CorvantaApi/main/CorvantaApp.qml")));
    return window() != nullptr;
}

QQuickWindow* AppWindow::window() const {
    const QList<QObject*> roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}
