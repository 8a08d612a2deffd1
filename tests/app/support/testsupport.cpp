#include "testsupport.h"

#include "auth/keychainentry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QThread>

#include <optional>

Settings testSettings(const QString& origin, const QString& anonKey) {
    return Settings::make(origin, anonKey, QStringLiteral("https://corvantaapi.test"));
}

CorvantaApi apiOf(BackendClient& client, const Settings& settings, CorvantaApiTimeouts timeouts) {
    return CorvantaApi(
        client.http(), [&client] { return client.accessToken(); }, settings.apiBaseUrl, timeouts);
}

PayrollApi payrollApiOf(BackendClient& client, const Settings& settings, PayrollApiTimeouts timeouts) {
    return PayrollApi(
        client.http(), [&client] { return client.accessToken(); }, settings.apiBaseUrl, timeouts);
}

QString uniqueVaultService() {
    static int counter = 0;
    return QStringLiteral("CorvantaAPI-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

bool keychainAvailable() {
    static std::optional<bool> available;
    if (!available) {
        const QString service = uniqueVaultService();
        const QString key = QStringLiteral("probe");
        const std::chrono::seconds patience(10);
        const bool written = awaitSync(keychainentry::write(service, key, QStringLiteral("probe"), patience)).answered;
        const auto read = awaitSync(keychainentry::read(service, key, patience));
        awaitSync(keychainentry::remove(service, key, patience));
        available = written && read.text == QStringLiteral("probe");
    }
    return *available;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

namespace {

QMutex captureMutex;
QStringList captured;
QtMessageHandler previousHandler = nullptr;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    QMutexLocker lock(&captureMutex);
    captured.append(
        QStringLiteral("%1: %2").arg(QString::fromLatin1(context.category ? context.category : ""), message));
}

} // namespace

LogCapture::LogCapture() {
    {
        QMutexLocker lock(&captureMutex);
        captured.clear();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    previousHandler = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::setFilterRules(QString());
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&captureMutex);
    return captured;
}
