#pragma once

#include "core/textmap.h"
#include "stores/preferencestore.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/**
 * @brief Per service, the last form values typed, as a JSON object text under "draft:" + the
 * service id. A stored draft that is not valid JSON makes load fail; the caller ignores it.
 */
class SharedPrefsDraftStore {
public:
    /** The store must outlive this object. */
    explicit SharedPrefsDraftStore(PreferenceStore& preferences);

    /** "draft:" + serviceId. */
    [[nodiscard]] static QString _key(const QString& serviceId);

    /** Replaces the service's draft. */
    [[nodiscard]] QCoro::Task<> save(QString serviceId, core::TextMap values) const;
    /** The stored draft, every member as text; none when absent, empty or not a JSON object. */
    [[nodiscard]] QCoro::Task<std::optional<core::TextMap>> load(QString serviceId) const;

private:
    PreferenceStore& m_preferences;
};
