#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcCorvanta)

/**
 * Removes secrets from a text meant for a log: Authorization and apikey header values, bearer
 * tokens, anything shaped like a JWT, and the values of token, password and PKCE members in JSON
 * or query strings.
 */
[[nodiscard]] QString redactSecrets(const QString& text);

/** Writes one diagnostic line, after redactSecrets; the only way the app's network code logs. */
void logDiagnostic(const QString& line);
