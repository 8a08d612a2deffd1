#include "main/appentry.h"

#include "auth/backendclient.h"
#include "main/authgatestate.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <QCoro/QCoroTask>

#include <exception>

namespace {

// QCoro::waitFor never returns from a task that throws; this one rethrows its failure instead.
void waitOrThrow(QCoro::Task<> task) {
    std::exception_ptr failure;
    QCoro::waitFor([](QCoro::Task<> running, std::exception_ptr& caught) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            caught = std::current_exception();
        }
    }(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

int runCorvantaApp(int& argc, char** argv, const Settings& settings) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("CorvantaAPI"));
    QGuiApplication::setOrganizationName(QStringLiteral("CorvantaAPI"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("CorvantaAPI"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // A failure here is not caught: without a backend client no page can work.
    waitOrThrow(BackendClient::instance().initialize(settings));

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
