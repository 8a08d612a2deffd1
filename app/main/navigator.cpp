#include "navigator.h"

#include <QCoro/QCoroSignal>
#include <QQmlComponent>

namespace {
constexpr auto kModulePrefix = "qrc:/CorvantaApi/";
}

Navigator::Navigator(QObject* parent) : QObject(parent) {}

Navigator* Navigator::instance() {
    static Navigator* navigator = new Navigator;
    return navigator;
}

Navigator* Navigator::create(QQmlEngine*, QJSEngine*) {
    Navigator* navigator = instance();
    // The navigator outlives every engine; QML must never take it over.
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

void Navigator::attach(QQuickItem* stack) {
    m_stack = stack;
    connect(stack, SIGNAL(depthChanged()), this, SIGNAL(depthChanged()));
    emit depthChanged();
}

int Navigator::depth() const {
    return m_stack ? m_stack->property("depth").toInt() : 0;
}

QCoro::Task<QVariant> Navigator::push(const QString& page, QVariantMap properties, QObject* state) {
    if (!m_stack) {
        delete state;
        co_return QVariant();
    }
    if (state)
        properties.insert(QStringLiteral("state"), QVariant::fromValue(state));
    QVariant pushed;
    QMetaObject::invokeMethod(m_stack, "pushPage", Q_RETURN_ARG(QVariant, pushed),
                              Q_ARG(QVariant, QString::fromLatin1(kModulePrefix) + page), Q_ARG(QVariant, properties));
    auto* item = pushed.value<QQuickItem*>();
    if (!item) {
        delete state;
        co_return QVariant();
    }
    if (state)
        state->setParent(item);
    // One emitter per page that emits once: QCoro 0.8 resumes a freed awaiter when an awaited
    // signal is emitted twice before the first emission is delivered (two pages closing at once).
    auto* closing = new PageClosing(this);
    connect(item, &QObject::destroyed, closing, [this, closing](QObject* gone) {
        const QVariant result = m_results.take(gone);
        emit pageClosed(gone, result);
        emit closing->closed(result);
        closing->deleteLater();
    });
    co_return co_await qCoro(closing, &PageClosing::closed);
}

void Navigator::close(QQuickItem* page, const QVariant& result) {
    if (!m_stack || !page)
        return;
    m_results.insert(page, result);
    QMetaObject::invokeMethod(m_stack, "closePage", Q_ARG(QVariant, QVariant::fromValue(page)));
}

void Navigator::back() {
    if (depth() > 1)
        QMetaObject::invokeMethod(m_stack, "popTop");
}

void Navigator::popToRoot() {
    if (depth() > 1)
        QMetaObject::invokeMethod(m_stack, "popToRoot");
}
