#pragma once

#include "common/settings.h"
#include "main/appentry.h"

/** The settings this build was configured with (CORVANTA_BACKEND_URL, CORVANTA_ANON_KEY, CORVANTA_WEBSITE). */
[[nodiscard]] APP_EXPORT Settings defaultSettings();
