#include "pro/prohistoryscreenstate.h"

#include "api/corvantaapi.h"
#include "core/csv/historytable.h"
#include "core/errors.h"
#include "core/forms/jsonread.h"
#include "main/navigator.h"
#include "platform/clipboard.h"
#include "platform/documentsink.h"
#include "pro/protimestamp.h"
#include "pro/rundetailscreenstate.h"
#include "views/messagebus.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

ProHistoryScreenState::ProHistoryScreenState(CorvantaApi& api, SessionExpiredCallback onSessionExpired, QObject* parent)
    : QObject(parent), m_api(api), m_onSessionExpired(std::move(onSessionExpired)), m_runs(new HistoryModel(this)) {
    _reload();
}

QString ProHistoryScreenState::countLine() const {
    return QStringLiteral("%1 runs, newest first").arg(m_runs->count());
}

void ProHistoryScreenState::setLoadState(LoadState state, QString errorMessage) {
    if (state == m_loadState && errorMessage == m_errorMessage)
        return;
    m_loadState = state;
    m_errorMessage = std::move(errorMessage);
    emit loadStateChanged();
}

QCoro::Task<> ProHistoryScreenState::_reload() {
    QPointer self(this);
    const int generation = ++m_generation;
    setLoadState(LoadState::Loading);
    std::vector<core::HistoryRun> runs;
    std::optional<core::ApiError> refused;
    bool failed = false;
    try {
        runs = co_await m_api.fetchHistory();
    } catch (const core::ApiError& error) {
        refused = error;
    } catch (const std::exception&) {
        failed = true;
    }
    // A later reload has taken over the page: this answer is no longer wanted.
    if (!self || generation != m_generation)
        co_return;
    if (refused) {
        setLoadState(LoadState::Failed, QString::fromStdString(refused->message()));
        if (refused->statusCode() == 401)
            expireSessionWhenDrawn();
    } else if (failed) {
        setLoadState(LoadState::Failed, QStringLiteral("Could not load the history."));
    } else {
        m_runs->setRuns(std::move(runs));
        setLoadState(m_runs->count() == 0 ? LoadState::Empty : LoadState::Loaded);
    }
}

void ProHistoryScreenState::reload() {
    _reload();
}

void ProHistoryScreenState::pageDrawn() {
    if (m_drawn)
        return;
    m_drawn = true;
    if (m_expiryPending)
        expireSessionWhenDrawn();
}

void ProHistoryScreenState::expireSessionWhenDrawn() {
    if (!m_drawn) {
        m_expiryPending = true;
        return;
    }
    m_expiryPending = false;
    // The gate closes this page: let the current handler finish before it does.
    QTimer::singleShot(0, this, [this] {
        const SessionExpiredCallback expire = m_onSessionExpired;
        expire();
    });
}

QString ProHistoryScreenState::_csvText() const {
    return QString::fromStdString(core::toCsv(core::historyCsvTable(m_runs->runs())));
}

void ProHistoryScreenState::_copyCsv() {
    Clipboard::setText(_csvText());
    MessageBus::instance()->show(QStringLiteral("History copied as CSV"), 4000);
}

void ProHistoryScreenState::saveCsv(const QUrl& file) {
    const QString path = DocumentSink::localPath(file);
    try {
        DocumentSink::writeText(path, _csvText());
        MessageBus::instance()->show(QStringLiteral("History saved to %1").arg(QFileInfo(path).fileName()), 4000);
    } catch (const DocumentError& error) {
        MessageBus::instance()->show(error.text(), 6000);
    }
}

std::unique_ptr<pro::RunDetailScreenState> ProHistoryScreenState::_runDetail(int position) const {
    const auto& runs = m_runs->runs();
    if (position < 0 || std::size_t(position) >= runs.size())
        return nullptr;
    const core::HistoryRun& run = runs[std::size_t(position)];
    const core::ServiceDef* service = core::serviceForRoute(run.route);
    core::TextMap values;
    for (const auto& [key, value] : run.params.items())
        values.set(key, core::textForm(value));
    QString line = pro::formatRunTimestamp(QString::fromStdString(run.createdAt)) + QStringLiteral(" · ") +
                   (run.charged ? QStringLiteral("1 credit") : QStringLiteral("free"));
    if (run.batchId)
        line += QStringLiteral(" · part of a batch");
    return std::make_unique<pro::RunDetailScreenState>(service, HistoryModel::runTitle(run), std::move(values),
                                                       run.result, int(run.status), std::move(line));
}

void ProHistoryScreenState::_openRun(int position) {
    if (auto detail = _runDetail(position))
        Navigator::instance()->push(QStringLiteral("pro/RunDetailScreen.qml"), {}, detail.release());
}
