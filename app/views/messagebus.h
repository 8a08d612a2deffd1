#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

/**
 * @brief The app's one channel to the transient message bar. Pages and view-models call show();
 * the window's MessageBar listens to shown(). A new message replaces the one on screen.
 */
class MessageBus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /** How long a message stays when no duration is given. */
    static constexpr int defaultDurationMs = 4000;

    [[nodiscard]] static MessageBus* instance();
    static MessageBus* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void show(const QString& text, int durationMs = defaultDurationMs);

signals:
    void shown(const QString& text, int durationMs);

private:
    explicit MessageBus(QObject* parent = nullptr);
};
