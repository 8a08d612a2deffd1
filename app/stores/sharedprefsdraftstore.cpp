#include "stores/sharedprefsdraftstore.h"

#include "core/forms/runrecord.h"

SharedPrefsDraftStore::SharedPrefsDraftStore(PreferenceStore& preferences) : m_preferences(preferences) {}

QString SharedPrefsDraftStore::keyFor(const QString& serviceId) {
    return QStringLiteral("draft:") + serviceId;
}

void SharedPrefsDraftStore::save(const QString& serviceId, const core::TextMap& values) const {
    m_preferences.setValue(keyFor(serviceId), QString::fromStdString(core::textMapToJson(values).dump()));
}

std::optional<core::TextMap> SharedPrefsDraftStore::load(const QString& serviceId) const {
    const auto text = m_preferences.value(keyFor(serviceId));
    if (!text || text->isEmpty())
        return std::nullopt;
    const core::Json stored = core::Json::parse(text->toStdString());
    if (!stored.is_object())
        return std::nullopt;
    return core::textMapFromJson(stored);
}
