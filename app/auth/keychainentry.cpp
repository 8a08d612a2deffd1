#include "auth/keychainentry.h"

#include "api/redact.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace {

// Runs a job and waits for it. A job that outlives the wait deletes itself when it ends.
QCoro::Task<bool> run(QKeychain::Job* job, QString what, std::chrono::milliseconds patience) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, patience);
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
    co_return true;
}

} // namespace

namespace keychainentry {

QCoro::Task<Reply> read(QString service, QString key, std::chrono::milliseconds patience) {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    // The job is alive until deleteLater runs, so its data can still be read here.
    const QPointer<QKeychain::ReadPasswordJob> guard(job);
    // Awaited into a declaration, not a braced initializer or an assignment: g++ 12 mishandles those.
    const bool answered = co_await run(job, QStringLiteral("read"), patience);
    if (answered && guard && guard->error() == QKeychain::NoError)
        co_return Reply{true, guard->textData()};
    co_return Reply{answered, std::nullopt};
}

QCoro::Task<Reply> write(QString service, QString key, QString text, std::chrono::milliseconds patience) {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(text);
    const bool answered = co_await run(job, QStringLiteral("write"), patience);
    co_return Reply{answered, std::nullopt};
}

QCoro::Task<Reply> remove(QString service, QString key, std::chrono::milliseconds patience) {
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    const bool answered = co_await run(job, QStringLiteral("delete"), patience);
    co_return Reply{answered, std::nullopt};
}

} // namespace keychainentry
