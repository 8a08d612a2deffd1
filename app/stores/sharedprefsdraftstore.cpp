#include "stores/sharedprefsdraftstore.h"

#include "core/forms/runrecord.h"

SharedPrefsDraftStore::SharedPrefsDraftStore(PreferenceStore& preferences) : m_preferences(preferences) {}

QString SharedPrefsDraftStore::_key(const QString& serviceId) {
    return QStringLiteral("draft:") + serviceId;
}

QCoro::Task<> SharedPrefsDraftStore::save(QString serviceId, core::TextMap values) const {
    m_preferences.setValue(_key(serviceId), QString::fromStdString(core::textMapToJson(values).dump()));
    co_return;
}

QCoro::Task<std::optional<core::TextMap>> SharedPrefsDraftStore::load(QString serviceId) const {
    const auto text = m_preferences.value(_key(serviceId));
    if (!text || text->isEmpty())
        co_return std::nullopt;
    const core::Json stored = core::Json::parse(text->toStdString());
    if (!stored.is_object())
        co_return std::nullopt;
    co_return core::textMapFromJson(stored);
}
