#pragma once

#include <QStringList>

/**
 * Watches the first Qt Quick window of this process. At the first frame that shows a visible item
 * of one of the given QML types (e.g. "LoginScreen"), writes one line to standard output and quits:
 *
 *   first-frame <ns> app <ns> window <ns>
 *
 * with CLOCK_MONOTONIC times of that frame's swap, of the construction of the application object
 * and of the first event the window received. Call before the application object is constructed.
 */
void installFirstFrameProbe(const QStringList& qmlTypes);
