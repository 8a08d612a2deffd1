#pragma once

#include "core/forms/runrecord.h"
#include "stores/preferencestore.h"

#include <QDateTime>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

/**
 * @brief The run library (the 30 newest runs, newest first), the favourite services and the last
 * country, as JSON texts in the preference store. A stored value that is not valid JSON makes its
 * load (and addRun) fail; callers ignore such failures.
 */
class SharedPrefsLibraryStore {
public:
    static constexpr int maxRuns = 30;
    static inline const QString historyKey = QStringLiteral("library:history");
    static inline const QString favouritesKey = QStringLiteral("library:favourites");
    static inline const QString lastCountryKey = QStringLiteral("library:lastCountry");

    /** The store must outlive this object. */
    explicit SharedPrefsLibraryStore(PreferenceStore& preferences);

    [[nodiscard]] QCoro::Task<std::vector<core::RunRecord>> loadHistory() const;
    /** Puts the record in front and keeps the 30 newest. */
    [[nodiscard]] QCoro::Task<> addRun(core::RunRecord record) const;
    /** Service ids in stored order, duplicates collapsed. */
    [[nodiscard]] QCoro::Task<QStringList> loadFavourites() const;
    [[nodiscard]] QCoro::Task<> saveFavourites(QStringList serviceIds) const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> loadLastCountry() const;
    [[nodiscard]] QCoro::Task<> saveLastCountry(QString countryCodeName) const;

    /** A record's run time: milliseconds since the epoch of a local date-time, and back. */
    [[nodiscard]] static std::int64_t ranAtMs(const QDateTime& ranAt) { return ranAt.toMSecsSinceEpoch(); }
    [[nodiscard]] static QDateTime ranAt(const core::RunRecord& record) {
        return QDateTime::fromMSecsSinceEpoch(record.ranAtMs);
    }

private:
    [[nodiscard]] std::vector<core::RunRecord> readHistory() const;

    PreferenceStore& m_preferences;
};
