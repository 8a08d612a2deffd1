#pragma once

#include "appdriver.h"
#include "localbackend.h"
#include "screens/loginscreenstate.h"
#include "testsupport.h"

#include <QObject>
#include <QPointer>
#include <QTest>

#include <memory>

/**
 * @brief The frame of an end-to-end flow: the whole app against the local backend, both in this
 * process, and steps that build on each other. A step is skipped once an earlier one failed, and
 * every QML or app warning fails the step that raised it. A flow derives from it and starts the
 * app in its own initTestCase.
 */
class E2eFlow : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<LocalBackend> m_backend;
    std::unique_ptr<AppDriver> m_app;
    bool m_stepFailed = false;

    /** Starts the backend and the app's window; false (with the warnings) when the window failed. */
    bool startApp(LocalBackend::Options options = {}) {
        m_backend = std::make_unique<LocalBackend>(options);
        m_app = std::make_unique<AppDriver>(m_backend->settings());
        return m_app->start();
    }

    /** Signs up through the sign-in screen, where new accounts are confirmed at once: true once home shows. */
    bool signUp(const QString& email, const QString& password) {
        if (!m_app->waitForPage(QStringLiteral("LoginScreen")))
            return false;
        auto* login = qobject_cast<LoginScreenState*>(m_app->gate().page());
        if (!login)
            return false;
        if (!login->signUpMode())
            login->switchMode();
        login->setEmail(email);
        login->setPassword(password);
        login->setCountry(QStringLiteral("CA"));
        login->setRegion(QStringLiteral("ON"));
        login->submit();
        return waitUntil([&] { return m_app->gate().route() == Page::Home; }, 10000) &&
               m_app->waitForPage(QStringLiteral("HomeScreen"));
    }

    /** A back key on a page above the gate: waits until that page is gone. */
    bool goBack(Qt::Key key = Qt::Key_Escape, Qt::KeyboardModifiers modifiers = {}) {
        const QPointer<QQuickItem> page = m_app->topPage();
        QTest::keyClick(&m_app->window(), key, modifiers);
        return waitUntil([&] { return page.isNull(); });
    }

private Q_SLOTS:
    // Each step starts where the one before it ended.
    void init() {
        if (m_stepFailed)
            QSKIP("an earlier step failed");
    }

    void cleanup() {
        const QStringList warnings = m_app->takeWarnings();
        m_stepFailed = m_stepFailed || QTest::currentTestFailed() || !warnings.isEmpty();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void cleanupTestCase() {
        if (!m_app)
            return;
        m_app->close();
        const QStringList warnings = m_app->warnings();
        m_app.reset();
        m_backend.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};
