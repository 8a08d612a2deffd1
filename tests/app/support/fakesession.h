#pragma once

#include "common/sessionactions.h"
#include "testsupport.h"

#include <QObject>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/**
 * @brief Session actions that record what pages ask for and answer after a short wait, as the
 * network would. A test sets the answers it needs; a test file may override any action.
 */
class FakeSession : public QObject, public SessionActions {
public:
    struct OpenedService {
        std::string id;
        std::optional<core::TextMap> initialValues;
    };

    /** What a run does: reply with a result, or throw. */
    std::function<RunResult()> runReply = [] { return RunResult{}; };
    int runDelayMs = 10;
    std::optional<core::CreditsSummary> currentCredits;
    std::optional<core::CreditsSummary> reloadedCredits;

    int runCalls = 0;
    int pendingRuns = 0;
    std::string ranService;
    core::TextMap ranValues;
    int reloadCalls = 0;
    int expiredCalls = 0;
    int signOutCalls = 0;
    int historyOpens = 0;
    int payrollOpens = 0;
    std::vector<OpenedService> openedServices;
    std::vector<std::string> openedBatches;

    // A run still on its way has to land before the session goes, as in the app.
    ~FakeSession() override {
        waitUntil([this] { return pendingRuns == 0; });
    }

    QCoro::Task<> signIn(QString, QString) override { co_return; }
    QCoro::Task<bool> signUp(QString, QString, QString, std::optional<QString>) override { co_return false; }
    QCoro::Task<> signOut() override {
        ++signOutCalls;
        co_return;
    }
    QCoro::Task<bool> recheckConfirmation() override { co_return false; }
    QCoro::Task<> requestConfirmation() override { co_return; }

    QCoro::Task<RunResult> runAndRecord(core::ServiceDef service, core::TextMap values) override {
        ++runCalls;
        ++pendingRuns;
        ranService = service.id;
        ranValues = values;
        co_await QCoro::sleepFor(std::chrono::milliseconds(runDelayMs));
        --pendingRuns;
        co_return runReply();
    }
    [[nodiscard]] std::optional<core::CreditsSummary> credits() const override { return currentCredits; }
    QCoro::Task<std::optional<core::CreditsSummary>> reloadCredits() override {
        ++reloadCalls;
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        // A local: QCoro 0.8 moves from whatever lvalue co_return names, members included.
        std::optional<core::CreditsSummary> reloaded = reloadedCredits;
        co_return reloaded;
    }
    QCoro::Task<> expireSession() override {
        ++expiredCalls;
        co_return;
    }

    void openService(const core::ServiceDef& service, std::optional<core::TextMap> initialValues) override {
        openedServices.push_back({service.id, std::move(initialValues)});
    }
    void openBatch(const core::ServiceDef& service) override { openedBatches.push_back(service.id); }
    void openHistory() override { ++historyOpens; }
    void openPayrollBook() override { ++payrollOpens; }
};
