#pragma once

#include "common/runresult.h"
#include "core/forms/replies.h"
#include "core/registry/catalogue.h"
#include "core/textmap.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>
#include <string>

/**
 * @brief A refusal of the auth service as the sign-in screen shows it: what() is "Exception: "
 * followed by the service's message.
 */
class PlainError : public std::runtime_error {
public:
    explicit PlainError(const std::string& message) : std::runtime_error("Exception: " + message), m_message(message) {}
    [[nodiscard]] const std::string& message() const noexcept { return m_message; }

private:
    std::string m_message;
};

/**
 * @brief What a page may ask of the session: signing in and out, the account's confirmation,
 * a service run (recorded and charged through the session), the credits, the end of an expired
 * session, and the pages the session opens. Pages get it injected and never touch the session
 * themselves; it outlives every page.
 */
class SessionActions {
public:
    virtual ~SessionActions() = default;

    /** Auth refusals fail as PlainError; other failures pass through. */
    virtual QCoro::Task<> signIn(QString email, QString password) = 0;
    /** True when the new account must follow the auth service's link before signing in. */
    virtual QCoro::Task<bool> signUp(QString email, QString password, QString country,
                                     std::optional<QString> region) = 0;
    virtual QCoro::Task<> signOut() = 0;
    /** Asks the server again; true only when the account is now confirmed. */
    virtual QCoro::Task<bool> recheckConfirmation() = 0;
    /** Sends the confirmation e-mail again; never fails. */
    virtual QCoro::Task<> requestConfirmation() = 0;

    /** Runs the service, takes the credits from the reply's usage and records the run. */
    virtual QCoro::Task<RunResult> runAndRecord(core::ServiceDef service, core::TextMap values) = 0;
    /** The latest usage summary, or none while it is not known. */
    [[nodiscard]] virtual std::optional<core::CreditsSummary> credits() const = 0;
    /** Fetches the credits again; none when they could not be loaded. */
    virtual QCoro::Task<std::optional<core::CreditsSummary>> reloadCredits() = 0;
    /** After a 401: closes every page above the gate and signs out. */
    virtual QCoro::Task<> expireSession() = 0;

    /** Opens a service's page, optionally starting from the given form values. */
    virtual void openService(const core::ServiceDef& service, std::optional<core::TextMap> initialValues) = 0;
    virtual void openBatch(const core::ServiceDef& service) = 0;
    virtual void openHistory() = 0;
    virtual void openPayrollBook() = 0;
};
