#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

/** One keychain entry, read, written and deleted asynchronously; failures are logged, not raised. */
namespace keychainentry {

/** @brief What the keychain made of one request. */
struct Reply {
    /** It answered within the patience given, without an error of its own (a missing entry is an answer). */
    bool answered = false;
    /** A read's text; none when the entry is absent or nothing answered. */
    std::optional<QString> text;
};

[[nodiscard]] QCoro::Task<Reply> read(QString service, QString key, std::chrono::milliseconds patience);
[[nodiscard]] QCoro::Task<Reply> write(QString service, QString key, QString text, std::chrono::milliseconds patience);
[[nodiscard]] QCoro::Task<Reply> remove(QString service, QString key, std::chrono::milliseconds patience);

} // namespace keychainentry
