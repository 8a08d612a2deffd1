#pragma once

#include "core/json.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace backend {

/** @brief What a run hands a service: its params (texts) and, for body services, its body object. */
struct ServiceRequest {
    core::Json params = core::Json::object();
    core::Json body; // null unless the service takes a body
};

/**
 * @brief A run the service refuses: the HTTP status (400 malformed input, 404 not found, …), the
 * "error" text, and optional members merged into the error reply (such as "valid": false).
 */
class ServiceError : public std::runtime_error {
public:
    ServiceError(int status, const std::string& message, core::Json extra = core::Json::object())
        : std::runtime_error(message), m_status(status), m_extra(std::move(extra)) {}
    [[nodiscard]] int status() const noexcept { return m_status; }
    [[nodiscard]] const core::Json& extra() const noexcept { return m_extra; }

private:
    int m_status;
    core::Json m_extra;
};

using ServiceHandler = std::function<core::Json(const ServiceRequest&)>;
/** Route (the catalogue path without "/") to its handler. */
using ServiceTable = std::map<std::string, ServiceHandler, std::less<>>;

// One registration function per service family; each adds its routes to the table.
void registerHolidayServices(ServiceTable& table);
void registerBusinessDayServices(ServiceTable& table);
void registerPostalServices(ServiceTable& table);
void registerBusinessNumberServices(ServiceTable& table);
void registerSalesTaxServices(ServiceTable& table);
void registerAddressServices(ServiceTable& table);
void registerPayrollServices(ServiceTable& table);

/** Every implemented route; a catalogue route missing here is not implemented yet. */
[[nodiscard]] const ServiceTable& serviceTable();

} // namespace backend
