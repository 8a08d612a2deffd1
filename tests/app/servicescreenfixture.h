#pragma once

#include "common/runresult.h"
#include "core/errors.h"
#include "core/registry/catalogue.h"
#include "fakesession.h"
#include "screens/servicescreenstate.h"
#include "stores/preferencestore.h"
#include "stores/sharedprefsdraftstore.h"
#include "testsupport.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>

/** The catalogue service with this id; the tests only name ids that exist. */
inline const core::ServiceDef& catalogueService(const char* id) {
    const core::ServiceDef* found = core::serviceById(id);
    Q_ASSERT(found);
    return *found;
}

/**
 * @brief A service page's state over a real draft store (an INI file in a temporary folder), with
 * session actions that answer after a short wait, as the network would, and record their calls.
 */
class ServiceScreenFixture : public FakeSession {
public:
    std::unique_ptr<ServiceScreenState> open(const core::ServiceDef& service,
                                             std::optional<core::TextMap> initialValues = std::nullopt,
                                             std::optional<core::CreditsSummary> credits = std::nullopt) {
        currentCredits = std::move(credits);
        return std::make_unique<ServiceScreenState>(*this, drafts, service, std::move(initialValues),
                                                    QStringLiteral("https://www.corvantaapi.com/"));
    }

    /** Runs the page's service to the end. */
    static void run(ServiceScreenState& state) { QCoro::waitFor(state.runService()); }

    void replyWith(RunResult result) {
        runReply = [result] { return result; };
    }
    template <typename Error>
    void failWith(Error error) {
        runReply = [error]() -> RunResult { throw error; };
    }

    /** The draft of a service as the store holds it now. */
    std::optional<core::TextMap> storedDraft(const core::ServiceDef& service) {
        return drafts.load(QString::fromStdString(service.id));
    }
    /** One value of the stored draft; "" while there is no draft. */
    std::string draftValue(const core::ServiceDef& service, const std::string& key) {
        return storedDraft(service).value_or(core::TextMap{}).value(key);
    }
    void storeDraft(const core::ServiceDef& service, const core::TextMap& values) {
        drafts.save(QString::fromStdString(service.id), values);
    }

    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    SharedPrefsDraftStore drafts{preferences};
};

/** A run result with this answer, usage and arrival time (local time of this machine). */
inline RunResult makeResult(core::Json answer, std::optional<core::Json> usage = std::nullopt,
                            QDateTime receivedAt = QDateTime(QDate(2026, 1, 5), QTime(15, 7))) {
    return RunResult{std::move(answer), std::move(usage), std::move(receivedAt)};
}
