#include "userjson.h"

#include "backend/timeformat.h"
#include "userstore.h"

namespace backend {

namespace {

void putTime(core::Json& object, const char* key, const std::optional<std::int64_t>& at) {
    if (at)
        object[key] = isoUtc(*at);
}

core::Json emailIdentity(const UserRecord& user) {
    core::Json identity = {
        {"identity_id", user.id},
        {"id", user.id},
        {"user_id", user.id},
        {"identity_data",
         {{"email", user.email},
          {"email_verified", user.emailConfirmedAt.has_value()},
          {"phone_verified", false},
          {"sub", user.id}}},
        {"provider", "email"},
    };
    putTime(identity, "last_sign_in_at", user.lastSignInAt);
    identity["created_at"] = isoUtc(user.createdAt);
    identity["updated_at"] = isoUtc(user.updatedAt);
    identity["email"] = user.email;
    return identity;
}

} // namespace

core::Json appMetadata() {
    return {{"provider", "email"}, {"providers", {"email"}}};
}

core::Json userJson(const UserRecord& user) {
    core::Json object = {{"id", user.id}, {"aud", "authenticated"}, {"role", "authenticated"}, {"email", user.email}};
    putTime(object, "email_confirmed_at", user.emailConfirmedAt);
    object["phone"] = "";
    putTime(object, "confirmation_sent_at", user.confirmationSentAt);
    putTime(object, "confirmed_at", user.emailConfirmedAt);
    putTime(object, "last_sign_in_at", user.lastSignInAt);
    object["app_metadata"] = appMetadata();
    object["user_metadata"] = user.userMetadata;
    object["identities"] = core::Json::array({emailIdentity(user)});
    object["created_at"] = isoUtc(user.createdAt);
    object["updated_at"] = isoUtc(user.updatedAt);
    object["is_anonymous"] = false;
    return object;
}

} // namespace backend
