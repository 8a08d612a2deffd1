#include "auth/sessionvault.h"

#include "auth/keychainentry.h"

#include <QCoreApplication>
#include <QUrl>

#include <coroutine>
#include <deque>

namespace {

// Once the keychain has answered, a request may wait for a prompt (an unlock dialog) nobody has
// seen yet; no user waits on it any more, but it must end some day.
constexpr std::chrono::milliseconds answeringPatience{10000};

} // namespace

/** @brief The vault's requests in order, and what the probe found. */
struct SessionVault::Queue {
    std::chrono::milliseconds probeLimit = defaultProbeLimit;
    std::optional<bool> available;
    bool busy = false;
    std::deque<std::coroutine_handle<>> waiting;

    /** Awaited to take the next turn. */
    struct Turn {
        Queue& queue;
        bool await_ready() {
            if (queue.busy)
                return false;
            queue.busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter) { queue.waiting.push_back(waiter); }
        void await_resume() {}
    };

    void release() {
        if (waiting.empty()) {
            busy = false;
            return;
        }
        const std::coroutine_handle<> next = waiting.front();
        waiting.pop_front();
        // Resumed from the event loop, not from inside the request that has just ended.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
    }
};

namespace {

enum class Request { read, write, remove };

// Everything is held by value: a write started by a client that is gone still ends.
QCoro::Task<keychainentry::Reply> inTurn(std::shared_ptr<SessionVault::Queue> queue, Request request, QString service,
                                         QString key, QString text = QString()) {
    co_await SessionVault::Queue::Turn{*queue};
    if (queue->available == false) {
        queue->release();
        co_return keychainentry::Reply{};
    }
    const std::chrono::milliseconds patience = queue->available ? answeringPatience : queue->probeLimit;
    keychainentry::Reply reply;
    switch (request) {
    case Request::read: {
        const keychainentry::Reply read = co_await keychainentry::read(service, key, patience);
        reply = read;
        break;
    }
    case Request::write: {
        const keychainentry::Reply written = co_await keychainentry::write(service, key, text, patience);
        reply = written;
        break;
    }
    case Request::remove: {
        const keychainentry::Reply removed = co_await keychainentry::remove(service, key, patience);
        reply = removed;
        break;
    }
    }
    if (!queue->available)
        queue->available = reply.answered;
    queue->release();
    co_return reply;
}

} // namespace

SessionVault::SessionVault(QString service, QString key, std::chrono::milliseconds probeLimit)
    : m_service(std::move(service)), m_key(std::move(key)), m_queue(std::make_shared<Queue>()) {
    m_queue->probeLimit = probeLimit;
}

QString SessionVault::keyFor(const QString& backendUrl) {
    const QString host = QUrl(backendUrl).host();
    return QStringLiteral("sb-%1-auth-token").arg(host.section(QLatin1Char('.'), 0, 0));
}

bool SessionVault::isBusy() const {
    return m_queue->busy;
}

std::optional<bool> SessionVault::available() const {
    return m_queue->available;
}

QCoro::Task<std::optional<AuthSession>> SessionVault::loadSession() const {
    const keychainentry::Reply reply = co_await inTurn(m_queue, Request::read, m_service, m_key);
    if (!reply.text)
        co_return std::nullopt;
    const core::Json stored = core::Json::parse(reply.text->toStdString(), nullptr, false);
    co_return AuthSession::fromStored(stored);
}

QCoro::Task<> SessionVault::saveSession(AuthSession session) const {
    co_await inTurn(m_queue, Request::write, m_service, m_key, QString::fromStdString(session.toJson().dump()));
}

QCoro::Task<> SessionVault::clearSession() const {
    co_await inTurn(m_queue, Request::remove, m_service, m_key);
}

QCoro::Task<std::optional<QString>> SessionVault::loadCodeVerifier() const {
    const keychainentry::Reply reply = co_await inTurn(m_queue, Request::read, m_service, verifierKey());
    co_return reply.text;
}

QCoro::Task<> SessionVault::saveCodeVerifier(QString verifier) const {
    co_await inTurn(m_queue, Request::write, m_service, verifierKey(), verifier);
}

QCoro::Task<> SessionVault::clearCodeVerifier() const {
    co_await inTurn(m_queue, Request::remove, m_service, verifierKey());
}
