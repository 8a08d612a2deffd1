#include "messagebus.h"

MessageBus::MessageBus(QObject* parent) : QObject(parent) {}

MessageBus* MessageBus::instance() {
    static MessageBus* bus = new MessageBus;
    return bus;
}

MessageBus* MessageBus::create(QQmlEngine*, QJSEngine*) {
    MessageBus* bus = instance();
    // Every engine shares the process's bus; none may delete it.
    QJSEngine::setObjectOwnership(bus, QJSEngine::CppOwnership);
    return bus;
}

void MessageBus::show(const QString& text, int durationMs) {
    emit shown(text, durationMs > 0 ? durationMs : defaultDurationMs);
}
