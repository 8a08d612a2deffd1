#include "replies.h"

#include "core/errors.h"
#include "jsonread.h"

namespace core {

Json replyObject(std::string_view bodyText) {
    Json object = Json::object();
    if (!bodyText.empty()) {
        Json parsed = Json::parse(bodyText, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded())
            object["message"] = std::string(bodyText);
        else if (parsed.is_object())
            object = std::move(parsed);
    }
    return object;
}

Json decodeReply(int statusCode, std::string_view bodyText) {
    Json object = replyObject(bodyText);
    // A page in place of JSON is the refusal's text, but never an answer.
    if (statusCode >= 200 && statusCode <= 299)
        return bodyText.empty() || Json::accept(bodyText) ? object : Json::object();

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
