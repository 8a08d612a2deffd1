#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

/**
 * @brief The e-mail confirmation page: asks the gate to check again, to resend the e-mail or to
 * sign out. It never calls the server itself.
 */
class ConfirmEmailScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(QString bodyText READ bodyText CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    /** The message line; "" when none. */
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    using Recheck = std::function<QCoro::Task<bool>()>;
    using Action = std::function<QCoro::Task<>()>;

    /** @param email the signed-in address, "" when the user has none. */
    ConfirmEmailScreenState(QString email, Recheck onRecheck, Action onResend, Action onSignOut,
                            QObject* parent = nullptr);

    [[nodiscard]] QString bodyText() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString message() const { return m_message.value_or(QString()); }

    /** Each starts its operation unless one is in flight. */
    Q_INVOKABLE void recheck();
    Q_INVOKABLE void resend();
    Q_INVOKABLE void signOut();

    QCoro::Task<> _recheck();
    QCoro::Task<> _resend();

signals:
    void changed();

private:
    void begin();

    QString m_email;
    Recheck m_onRecheck;
    Action m_onResend;
    Action m_onSignOut;
    bool m_busy = false;
    std::optional<QString> m_message;
};
