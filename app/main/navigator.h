#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <QCoro/QCoroTask>

/** @brief Tells once that one pushed page has closed, with its result. */
class PageClosing : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void closed(const QVariant& result);
};

/**
 * @brief The one navigation stack of the app. Wraps the QML StackView of the window: pushing a
 * page is awaitable and yields the page's result once the page has closed.
 */
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    [[nodiscard]] static Navigator* instance();
    static Navigator* create(QQmlEngine*, QJSEngine*);

    /** Called once by the window with its stack (an AppStack item). */
    Q_INVOKABLE void attach(QQuickItem* stack);

    /**
     * Pushes a page of the app's QML module ("pro/BatchScreen.qml") with its initial properties.
     * `state` (optional) is the page's view-model: it becomes the page's child, so it lives exactly
     * as long as the page. Completes with the page's result (invalid when it was just closed).
     */
    QCoro::Task<QVariant> push(const QString& page, QVariantMap properties, QObject* state = nullptr);

    /** Closes a page (and any page above it) with a result. */
    Q_INVOKABLE void close(QQuickItem* page, const QVariant& result = {});
    /** Closes the top page, when there is one above the root. */
    Q_INVOKABLE void back();
    /** Closes every page above the root. */
    Q_INVOKABLE void popToRoot();

    [[nodiscard]] int depth() const;

signals:
    void depthChanged();
    /** A page pushed by `push` closed; `page` is already gone when this is delivered. */
    void pageClosed(QObject* page, const QVariant& result);

private:
    explicit Navigator(QObject* parent = nullptr);

    QPointer<QQuickItem> m_stack;
    QHash<QObject*, QVariant> m_results;
};
