#pragma once

#include "core/textmap.h"
#include "stores/preferencestore.h"

#include <QString>

#include <optional>

/**
 * @brief Per service, the last form values typed, as a JSON object text under "draft:" + the
 * service id. A stored draft that is not valid JSON makes load throw; the caller ignores it.
 */
class SharedPrefsDraftStore {
public:
    /** The store must outlive this object. */
    explicit SharedPrefsDraftStore(PreferenceStore& preferences);

    /** "draft:" + serviceId. */
    [[nodiscard]] static QString keyFor(const QString& serviceId);

    /** Replaces the service's draft. */
    void save(const QString& serviceId, const core::TextMap& values) const;
    /** The stored draft, every member as text; none when absent, empty or not a JSON object. */
    [[nodiscard]] std::optional<core::TextMap> load(const QString& serviceId) const;

private:
    PreferenceStore& m_preferences;
};
