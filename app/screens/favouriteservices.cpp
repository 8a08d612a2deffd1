#include "screens/favouriteservices.h"

#include "stores/sharedprefslibrarystore.h"

FavouriteServices::FavouriteServices(SharedPrefsLibraryStore& library, QObject* parent)
    : QObject(parent), m_library(library) {}

void FavouriteServices::replace(QStringList ids) {
    if (ids == m_ids)
        return;
    m_ids = std::move(ids);
    emit changed();
}

void FavouriteServices::toggle(const QString& serviceId) {
    if (!m_ids.removeOne(serviceId))
        m_ids.append(serviceId);
    emit changed();
    try {
        m_library.saveFavourites(m_ids);
    } catch (const std::exception&) {
        // The page keeps what it shows whether or not the write lands.
    }
}
