#pragma once

#include <QSettings>
#include <QString>

#include <optional>
#include <stdexcept>

/** @brief The preference store could not be read or written. */
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * @brief Text values in an INI file through QSettings. Every write is synced to disk at once, so
 * a crash loses nothing; a failed sync raises PreferenceStoreError.
 */
class PreferenceStore {
public:
    /** Opens (or creates on first write) the INI file at filePath. */
    explicit PreferenceStore(const QString& filePath = defaultPath());

    /** preferences.ini in the application's configuration folder. */
    [[nodiscard]] static QString defaultPath();

    /** The stored text, or none when the key is absent. */
    [[nodiscard]] std::optional<QString> value(const QString& key) const;
    /** Stores the text and syncs. */
    void setValue(const QString& key, const QString& text);

    [[nodiscard]] QString filePath() const { return m_settings.fileName(); }

private:
    void check(const char* operation) const;

    mutable QSettings m_settings;
};
