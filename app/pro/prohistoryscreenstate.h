#pragma once

#include "core/forms/replies.h"
#include "main/gatecallbacks.h"
#include "pro/historymodel.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>

class CorvantaApi;

namespace pro {
class RunDetailScreenState;
}

/**
 * @brief The account's runs as the server recorded them, newest first: the load and its states,
 * refresh, copy or save as CSV, and each run opened in detail.
 */
class ProHistoryScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(LoadState loadState READ loadState NOTIFY loadStateChanged)
    /** The failed load's text: the server's message, or "Could not load the history.". */
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY loadStateChanged)
    /** "<n> runs, newest first". */
    Q_PROPERTY(QString countLine READ countLine NOTIFY loadStateChanged)
    Q_PROPERTY(HistoryModel* runs READ runs CONSTANT)

public:
    enum class LoadState { Loading, Failed, Empty, Loaded };
    Q_ENUM(LoadState)

    /** Starts loading the history at once. The api must outlive the page. */
    ProHistoryScreenState(CorvantaApi& api, SessionExpiredCallback onSessionExpired, QObject* parent = nullptr);

    [[nodiscard]] LoadState loadState() const { return m_loadState; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] HistoryModel* runs() const { return m_runs; }

    /** Loads the history again; only the latest of overlapping loads is shown. */
    QCoro::Task<> _reload();
    /** The history as CSV text, createdAt exactly as the server sent it. */
    [[nodiscard]] QString _csvText() const;
    /** The detail page's state for the run at this position, or null when there is none. */
    [[nodiscard]] std::unique_ptr<pro::RunDetailScreenState> _runDetail(int position) const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void _copyCsv();
    /** Writes the same text as _copyCsv to the file; a message tells how it went. */
    Q_INVOKABLE void saveCsv(const QUrl& file);
    Q_INVOKABLE void _openRun(int position);
    /** The page calls this once its first frame is on screen (a 401 waits for it). */
    Q_INVOKABLE void pageDrawn();

signals:
    void loadStateChanged();

private:
    void setLoadState(LoadState state, QString errorMessage = {});
    void expireSessionWhenDrawn();

    CorvantaApi& m_api;
    SessionExpiredCallback m_onSessionExpired;
    HistoryModel* m_runs = nullptr;
    LoadState m_loadState = LoadState::Loading;
    QString m_errorMessage;
    int m_generation = 0;
    bool m_drawn = false;
    bool m_expiryPending = false;
};
