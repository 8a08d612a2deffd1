#pragma once

#include "core/registry/catalogue.h"
#include "main/gatecallbacks.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

/**
 * @brief The search page: the query and the matching services of all three countries, grouped
 * by country. Stars change the home page's own favourites set, which this page shares.
 */
class ServiceSearchScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    /** True while the query is not empty (spaces count). */
    Q_PROPERTY(bool showClear READ showClear NOTIFY changed)
    /** The hint or the no-match text; "" when there are results. */
    Q_PROPERTY(QString message READ message NOTIFY changed)
    /** [{country, services}] in country order; countries without results left out. */
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)

public:
    using ToggleFavourite = std::function<void(const core::ServiceDef&)>;

    ServiceSearchScreenState(std::shared_ptr<const QStringList> favourites, ToggleFavourite onToggleFavourite,
                             OpenServiceCallback onOpenService, QObject* parent = nullptr);

    [[nodiscard]] QString query() const { return m_query; }
    [[nodiscard]] bool showClear() const { return !m_query.isEmpty(); }
    [[nodiscard]] QString message() const;
    [[nodiscard]] QVariantList groups() const;

    void setQuery(const QString& query);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void toggleFavourite(const QString& serviceId);
    /** Closes the search page, then opens the service, so that back returns to home. */
    Q_INVOKABLE void openService(const QString& serviceId);

signals:
    void changed();

private:
    [[nodiscard]] QString trimmedQuery() const;

    std::shared_ptr<const QStringList> m_favourites;
    ToggleFavourite m_onToggleFavourite;
    OpenServiceCallback m_onOpenService;
    QString m_query;
};
