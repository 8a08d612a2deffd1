#include "auth/keychainentry.h"

#include "api/redact.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <chrono>

namespace {

// A keychain that never answers (a locked wallet waiting for a prompt nobody sees) must not
// hold up the start of the app.
constexpr std::chrono::milliseconds keychainPatience{10000};

// Runs a job and waits for it. A job that outlives the wait deletes itself when it ends.
QCoro::Task<bool> run(QKeychain::Job* job, QString what) {
    job->setAutoDelete(false);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, keychainPatience);
    if (!finished) {
        job->setAutoDelete(true);
        logDiagnostic(QStringLiteral("Keychain %1 gave no answer").arg(what));
        co_return false;
    }
    const auto error = job->error();
    const QString message = job->errorString();
    job->deleteLater();
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
        logDiagnostic(QStringLiteral("Keychain %1 failed: %2").arg(what, message));
        co_return false;
    }
    co_return error == QKeychain::NoError;
}

} // namespace

namespace keychainentry {

QCoro::Task<std::optional<QString>> read(QString service, QString key) {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    job->setInsecureFallback(false);
    // The job is alive until deleteLater runs, so its data can still be read here.
    const QPointer<QKeychain::ReadPasswordJob> guard(job);
    if (!co_await run(job, QStringLiteral("read")) || !guard)
        co_return std::nullopt;
    co_return guard->textData();
}

QCoro::Task<bool> write(QString service, QString key, QString text) {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setInsecureFallback(false);
    job->setTextData(text);
    co_return co_await run(job, QStringLiteral("write"));
}

QCoro::Task<> remove(QString service, QString key) {
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    job->setInsecureFallback(false);
    co_await run(job, QStringLiteral("delete"));
}

} // namespace keychainentry
