#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/** One keychain entry, read, written and deleted asynchronously; failures are logged, not raised. */
namespace keychainentry {

/** The entry's text, or none when it is absent or no keychain answers. */
[[nodiscard]] QCoro::Task<std::optional<QString>> read(QString service, QString key);
/** True when the keychain stored the text. */
[[nodiscard]] QCoro::Task<bool> write(QString service, QString key, QString text);
[[nodiscard]] QCoro::Task<> remove(QString service, QString key);

} // namespace keychainentry
