#include "stores/sharedprefslibrarystore.h"

#include "core/forms/jsonread.h"

namespace {

// Absent or empty is no value; anything else must be valid JSON (parse throws otherwise).
std::optional<core::Json> readJson(const PreferenceStore& preferences, const QString& key) {
    const auto text = preferences.value(key);
    if (!text || text->isEmpty())
        return std::nullopt;
    return core::Json::parse(text->toStdString());
}

} // namespace

SharedPrefsLibraryStore::SharedPrefsLibraryStore(PreferenceStore& preferences) : m_preferences(preferences) {}

std::vector<core::RunRecord> SharedPrefsLibraryStore::loadHistory() const {
    const auto stored = readJson(m_preferences, historyKey);
    std::vector<core::RunRecord> records;
    if (!stored || !stored->is_array())
        return records;
    for (const core::Json& element : *stored)
        if (auto record = core::RunRecord::fromJson(element))
            records.push_back(std::move(*record));
    return records;
}

void SharedPrefsLibraryStore::addRun(core::RunRecord record) const {
    std::vector<core::RunRecord> records;
    try {
        records = loadHistory();
    } catch (const PreferenceStoreError&) {
        throw;
    } catch (const std::exception&) {
        // An unreadable library would lose every later run: the new run starts a fresh one, and
        // the unreadable text stays beside it for whoever wants to mend it.
        m_preferences.setValue(unreadableHistoryKey, m_preferences.value(historyKey).value_or(QString()));
    }
    records.insert(records.begin(), std::move(record));
    if (records.size() > maxRuns)
        records.resize(maxRuns);
    core::Json array = core::Json::array();
    for (const core::RunRecord& kept : records)
        array.push_back(kept.toJson());
    m_preferences.setValue(historyKey, QString::fromStdString(array.dump()));
}

QStringList SharedPrefsLibraryStore::loadFavourites() const {
    const auto stored = readJson(m_preferences, favouritesKey);
    QStringList ids;
    if (stored && stored->is_array()) {
        for (const core::Json& element : *stored) {
            const QString id = QString::fromStdString(core::textForm(element));
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    return ids;
}

void SharedPrefsLibraryStore::saveFavourites(const QStringList& serviceIds) const {
    core::Json array = core::Json::array();
    for (const QString& id : serviceIds)
        array.push_back(id.toStdString());
    m_preferences.setValue(favouritesKey, QString::fromStdString(array.dump()));
}

std::optional<QString> SharedPrefsLibraryStore::loadLastCountry() const {
    return m_preferences.value(lastCountryKey);
}

void SharedPrefsLibraryStore::saveLastCountry(const QString& countryCodeName) const {
    m_preferences.setValue(lastCountryKey, countryCodeName);
}
