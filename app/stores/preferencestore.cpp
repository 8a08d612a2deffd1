#include "stores/preferencestore.h"

#include <QStandardPaths>

PreferenceStore::PreferenceStore(const QString& filePath) : m_settings(filePath, QSettings::IniFormat) {}

QString PreferenceStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

std::optional<QString> PreferenceStore::value(const QString& key) const {
    check("read");
    const QVariant stored = m_settings.value(key);
    if (!stored.isValid())
        return std::nullopt;
    return stored.toString();
}

void PreferenceStore::setValue(const QString& key, const QString& text) {
    m_settings.setValue(key, text);
    m_settings.sync();
    check("write");
}

void PreferenceStore::check(const char* operation) const {
    switch (m_settings.status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw PreferenceStoreError(std::string("Cannot ") + operation + " the preferences file");
    case QSettings::FormatError:
        throw PreferenceStoreError(std::string("Cannot ") + operation + " the preferences file: it is malformed");
    }
}
