#pragma once

#include "core/forms/replies.h"
#include "core/json.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <optional>

class CorvantaApi;

/**
 * @brief The account's latest usage summary, shared by the pages of the session. A reload and a
 * run's usage may overlap; the later completion wins. The summary is kept across sign-out and
 * replaced by the next successful load.
 */
class Credits : public QObject {
    Q_OBJECT

public:
    /** The api must outlive this object. */
    explicit Credits(CorvantaApi& api, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<core::CreditsSummary>& summary() const { return m_summary; }

    /** Fetches the summary; on any failure it stays as it was and the result is none. */
    QCoro::Task<std::optional<core::CreditsSummary>> reload();
    /** Takes a run's usage record, member by member over the current summary. */
    void applyUsage(const core::Json& usage);

signals:
    void changed();

private:
    void set(core::CreditsSummary summary);

    CorvantaApi& m_api;
    std::optional<core::CreditsSummary> m_summary;
};
