#pragma once

#include "auth/backendclient.h"
#include "core/json.h"
#include "core/payroll/record.h"
#include "localbackend.h"
#include "payroll/payrollapi.h"
#include "testsupport.h"

#include <QString>

#include <optional>
#include <string>

/**
 * @brief An owner signed up on the local backend in this process, with the payroll book's calls at
 * hand to lay out a book before a page reads it. Needs the OS keychain (keychainAvailable()).
 */
class BookFixture {
public:
    using Json = core::Json;

    explicit BookFixture(const QString& email) {
        awaitSync(m_client.initialize(m_backend.settings()));
        m_signedIn = awaitSync(m_client.auth().signUp(email, QStringLiteral("pw-secret-123"),
                                                      QStringLiteral("https://corvantaapi.test/dashboard")))
                         .has_value();
        m_api.emplace(payrollApiOf(m_client, m_backend.settings()));
    }
    ~BookFixture() { awaitSync(m_client.auth().signOut()); }

    [[nodiscard]] bool signedIn() const { return m_signedIn; }
    [[nodiscard]] PayrollApi& api() { return *m_api; }
    [[nodiscard]] LocalBackend& backend() { return m_backend; }

    /** A new business, paid every two weeks in Canada or weekly elsewhere. */
    Json business(const std::string& name, const std::string& country, const std::string& region) {
        Json body = {{"name", name}, {"country", country}, {"region", region}, {"remit_type", "monthly"}};
        if (country == "ca")
            body["pay_periods"] = 26;
        else
            body["frequency"] = "weekly";
        return awaitSync(m_api->createBusiness(std::move(body)));
    }

    /** A salaried employee of the business. */
    Json employee(const Json& business, const std::string& name, double salary) {
        return awaitSync(m_api->createEmployee({{"name", name},
                                                {"pay_basis", "salary"},
                                                {"annual_salary", salary},
                                                {"bank", Json::object()},
                                                {"vacation_mode", "none"},
                                                {"business_id", core::textOf(business, "id")}}));
    }

    /** A recorded run paying the employee this gross; the whole reply. */
    Json run(const Json& business, const Json& employee, const std::string& payDate, double gross) {
        return awaitSync(m_api->createRun(
            {{"business_id", core::textOf(business, "id")},
             {"pay_date", payDate},
             {"lines", {{{"employee_id", core::textOf(employee, "id")}, {"gross_per_period", gross}}}}}));
    }

private:
    LocalBackend m_backend;
    BackendClient m_client{uniqueVaultService()};
    std::optional<PayrollApi> m_api;
    bool m_signedIn = false;
};
