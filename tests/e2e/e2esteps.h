#pragma once

#include "appdriver.h"
#include "localbackend.h"
#include "testsupport.h"

#include <QObject>
#include <QtTest>

#include <memory>

/**
 * @brief The frame of an end-to-end test: the app and the local backend it talks to, and steps that
 * build on each other. Each step starts where the one before it ended; a failed step skips the
 * rest, and every QML or app warning of a step fails that step.
 */
class E2eSteps : public QObject {
    Q_OBJECT

protected:
    /** Starts the backend and the app for initTestCase; false when the test was skipped or failed. */
    bool startApp(LocalBackend::Options options = {}) {
        if (!keychainAvailable()) {
            QTest::qSkip("no Secret Service keychain in this session (scripts/test provides one)", __FILE__, __LINE__);
            return false;
        }
        m_backend = std::make_unique<LocalBackend>(options);
        m_app = std::make_unique<AppDriver>(m_backend->settings());
        if (m_app->start())
            return true;
        QTest::qFail(qPrintable(m_app->warnings().join('\n')), __FILE__, __LINE__);
        return false;
    }

    std::unique_ptr<LocalBackend> m_backend;
    std::unique_ptr<AppDriver> m_app;
    bool m_stepFailed = false;

private Q_SLOTS:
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
        const QStringList warnings = m_app->takeWarnings();
        m_app.reset();
        m_backend.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};
