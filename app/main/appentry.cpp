#include "main/appentry.h"

#include "auth/backendclient.h"
#include "main/authgatestate.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <QCoro/QCoroTask>

int runCorvantaApp(int& argc, char** argv, const Settings& settings) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("CorvantaAPI"));
    QGuiApplication::setOrganizationName(QStringLiteral("CorvantaAPI"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("CorvantaAPI"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // A failure here is not caught: without a backend client no page can work.
    QCoro::waitFor(BackendClient::instance().initialize(settings));

    // Declared before the engine so that every page (and its callbacks into the gate) goes first.
    AuthGateState gate(BackendClient::instance());
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));  // the module's pages import CorvantaApi from its resources
    engine.setInitialProperties({{QStringLiteral("gate"), QVariant::fromValue<QObject*>(&gate)}});
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/CorvantaApi/main/CorvantaApp.qml")));
    return QGuiApplication::exec();
}
