#pragma once

#include "core/json.h"

namespace backend {

struct UserRecord;

/** The auth service's user object. */
[[nodiscard]] core::Json userJson(const UserRecord& user);
/** The user's "app_metadata": an e-mail account. */
[[nodiscard]] core::Json appMetadata();

} // namespace backend
