#pragma once

#include <QObject>
#include <QStringList>

class SharedPrefsLibraryStore;

/**
 * @brief The starred services, in the order they were starred, kept in the library store. The
 * home page owns them; the search page it opens stars through the same object.
 */
class FavouriteServices : public QObject {
    Q_OBJECT

public:
    /** The store must outlive this object. */
    explicit FavouriteServices(SharedPrefsLibraryStore& library, QObject* parent = nullptr);

    [[nodiscard]] const QStringList& ids() const { return m_ids; }
    [[nodiscard]] bool contains(const QString& serviceId) const { return m_ids.contains(serviceId); }

    /** The ids the store holds now (read by the home page's library load). */
    void replace(QStringList ids);
    /** Stars or unstars a service and saves the whole set; a failed save is ignored. */
    void toggle(const QString& serviceId);

signals:
    void changed();

private:
    SharedPrefsLibraryStore& m_library;
    QStringList m_ids;
};
