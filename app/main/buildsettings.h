#pragma once

#include "main/appentry.h"
#include "main/settings.h"

/** The settings this build was configured with (CORVANTA_BACKEND_URL, CORVANTA_ANON_KEY, CORVANTA_WEBSITE). */
[[nodiscard]] APP_EXPORT Settings defaultSettings();
