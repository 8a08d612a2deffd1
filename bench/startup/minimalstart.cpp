#include "firstframeprobe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

// The yardstick: the least a Qt Quick Material window costs, started and measured like the app.
int main(int argc, char** argv) {
    installFirstFrameProbe({QStringLiteral("MinimalLabel")});
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/StartupMinimal/MinimalWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
