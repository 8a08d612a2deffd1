#include "replies.h"

#include "core/errors.h"
#include "jsonread.h"

namespace core {

Json decodeReply(int statusCode, std::string_view bodyText) {
    const bool success = statusCode >= 200 && statusCode <= 299;
    Json object = Json::object();
    if (!bodyText.empty()) {
        Json parsed = Json::parse(bodyText, nullptr, /*allow_exceptions=*/false);
        // A page in place of JSON is the refusal's text, but never an answer.
        if (parsed.is_discarded() && !success)
            object["message"] = std::string(bodyText);
        else if (parsed.is_object())
            object = std::move(parsed);
    }
    if (success)
        return object;

    std::string message;
    if (const Json* error = presentMember(object, "error"))
        message = textForm(*error);
    else if (const Json* text = presentMember(object, "message"))
        message = textForm(*text);
    else
        message = "Request failed (" + std::to_string(statusCode) + ")";
    throw ApiError(statusCode, std::move(message));
}

} // namespace core
