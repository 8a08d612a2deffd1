#include "replies.h"

namespace core {

// Any doubt about the reply means the status is unknown: the gate decides what unknown means.
std::optional<bool> readConfirmationStatus(int statusCode, std::string_view bodyText) {
    if (statusCode != 200)
        return std::nullopt;
    const Json body = Json::parse(bodyText, nullptr, /*allow_exceptions=*/false);
    if (!body.is_object())
        return std::nullopt;
    const auto confirmed = body.find("confirmed");
    if (confirmed == body.end() || !confirmed->is_boolean())
        return std::nullopt;
    return confirmed->get<bool>();
}

} // namespace core
