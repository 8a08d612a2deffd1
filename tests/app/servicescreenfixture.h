#pragma once

#include "api/runresult.h"
#include "core/errors.h"
#include "core/registry/catalogue.h"
#include "screens/servicescreenstate.h"
#include "stores/preferencestore.h"
#include "stores/sharedprefsdraftstore.h"
#include "testsupport.h"

#include <QCoro/QCoroTimer>

#include <QTemporaryDir>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

/** The catalogue service with this id; the tests only name ids that exist. */
inline const core::ServiceDef& catalogueService(const char* id) {
    const core::ServiceDef* found = core::serviceById(id);
    Q_ASSERT(found);
    return *found;
}

/**
 * @brief A service page's state over a real draft store (an INI file in a temporary folder), with
 * gate callbacks that answer after a short wait, as the network would, and record their calls.
 */
class ServiceScreenFixture {
public:
    /** What the run callback does with one run: reply with a result, or throw. */
    using RunReply = std::function<RunResult()>;

    struct OpenedService {
        std::string id;
        std::optional<core::TextMap> initialValues;
    };

    // The callbacks belong to the fixture, as they belong to the gate in the app: a run still
    // on its way has to land before they go.
    ~ServiceScreenFixture() {
        waitUntil([this] { return pendingRuns == 0; });
    }

    std::unique_ptr<ServiceScreenState> open(const core::ServiceDef& service,
                                             std::optional<core::TextMap> initialValues = std::nullopt,
                                             std::optional<core::CreditsSummary> credits = std::nullopt) {
        return std::make_unique<ServiceScreenState>(
            service,
            [this](const core::ServiceDef& ran, const core::TextMap& values) -> QCoro::Task<RunResult> {
                ++runCalls;
                ++pendingRuns;
                ranService = ran.id;
                ranValues = values;
                co_await QCoro::sleepFor(std::chrono::milliseconds(runDelayMs));
                --pendingRuns;
                co_return reply();
            },
            [this] { ++batchCalls; }, credits,
            [this]() -> QCoro::Task<std::optional<core::CreditsSummary>> {
                ++reloadCalls;
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                co_return reloadedCredits;
            },
            [this]() -> QCoro::Task<> {
                ++sessionExpiredCalls;
                co_return;
            },
            drafts, std::move(initialValues),
            [this](const core::ServiceDef& next, std::optional<core::TextMap> values) {
                opened.push_back({next.id, std::move(values)});
            },
            QStringLiteral("https://www.corvantaapi.com/"));
    }

    /** Runs the page's service to the end. */
    static void run(ServiceScreenState& state) { QCoro::waitFor(state._run()); }

    void replyWith(RunResult result) {
        reply = [result] { return result; };
    }
    template <typename Error>
    void failWith(Error error) {
        reply = [error]() -> RunResult { throw error; };
    }

    /** The draft of a service as the store holds it now. */
    std::optional<core::TextMap> storedDraft(const core::ServiceDef& service) {
        return QCoro::waitFor(drafts.load(QString::fromStdString(service.id)));
    }
    void storeDraft(const core::ServiceDef& service, const core::TextMap& values) {
        QCoro::waitFor(drafts.save(QString::fromStdString(service.id), values));
    }

    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    SharedPrefsDraftStore drafts{preferences};

    RunReply reply = [] { return RunResult{}; };
    int runDelayMs = 10;
    std::optional<core::CreditsSummary> reloadedCredits;

    int runCalls = 0;
    int pendingRuns = 0;
    std::string ranService;
    core::TextMap ranValues;
    int batchCalls = 0;
    int reloadCalls = 0;
    int sessionExpiredCalls = 0;
    std::vector<OpenedService> opened;
};

/** A run result with this answer, usage and arrival time (local time of this machine). */
inline RunResult makeResult(core::Json answer, std::optional<core::Json> usage = std::nullopt,
                            QDateTime receivedAt = QDateTime(QDate(2026, 1, 5), QTime(15, 7))) {
    return RunResult{std::move(answer), std::move(usage), std::move(receivedAt)};
}
