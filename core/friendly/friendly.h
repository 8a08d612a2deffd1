#pragma once

#include "core/datetime.h"
#include "core/json.h"
#include "core/registry/catalogue.h"
#include "core/textmap.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/** @brief A failed run worded for people. */
struct FriendlyError {
    std::string message;
    std::optional<std::string> detail;
    bool sessionExpired = false;
    bool refreshCredits = false;
    friend bool operator==(const FriendlyError&, const FriendlyError&) = default;
};

struct MetadataPair {
    std::string label;
    std::string value;
    friend bool operator==(const MetadataPair&, const MetadataPair&) = default;
};

/** Words whatever a run raised. `websiteAddress` is the public website origin (its host is named). */
[[nodiscard]] FriendlyError describeError(std::exception_ptr error, const ServiceDef& service,
                                          std::string_view websiteAddress);

/** "Payroll calculator · Canada, ON · Ran Jan 5, 2026, 3:07 PM" */
[[nodiscard]] std::string provenanceLine(const LocalDateTime& ranAt, const ServiceDef& service, const TextMap& values);

/** "Jan 5, 2026, 3:07 PM" */
[[nodiscard]] std::string formatRunTimestamp(const LocalDateTime& at);

[[nodiscard]] std::vector<MetadataPair> answerMetadata(const Json& answer);

/** The host name of an origin such as "https://example.com:8443/x" ("example.com"). */
[[nodiscard]] std::string hostNameOf(std::string_view address);

} // namespace core
