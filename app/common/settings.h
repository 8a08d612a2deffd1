#pragma once

#include <QString>

/**
 * @brief The four deployment settings of a build. The host fills them from the build's cache
 * variables; tests build their own pointing at their own servers.
 */
struct Settings {
    QString backendUrl;
    QString backendAnonKey;
    QString apiBaseUrl;
    QString websiteAddress;

    /** Builds the settings; apiBaseUrl is always backendUrl + "/functions/v1/canadian-api". */
    [[nodiscard]] static Settings make(const QString& backendUrl, const QString& backendAnonKey,
                                       const QString& websiteAddress) {
        return Settings{backendUrl, backendAnonKey, backendUrl + QStringLiteral("/functions/v1/canadian-api"),
                        websiteAddress};
    }
};
