#pragma once

#include "common/settings.h"

#include <QtGlobal>

#if defined(APP_LIBRARY)
#define APP_EXPORT Q_DECL_EXPORT
#else
#define APP_EXPORT Q_DECL_IMPORT
#endif

/**
 * The module's one entry: initialises the backend client, opens the window with the session
 * gate and runs the event loop. Returns the process exit code.
 */
APP_EXPORT int runCorvantaApp(int& argc, char** argv, const Settings& settings);
