#include "startgeometry.h"

#include <shellscalingapi.h>

namespace winhost {

WindowFrame scaledToDpi(WindowFrame logical, UINT dpi) {
    const double scale = dpi / 96.0;
    auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return {scaled(logical.x), scaled(logical.y), scaled(logical.width), scaled(logical.height)};
}

UINT dpiOfMonitorNearest(POINT point) {
    UINT dpiX = 0;
    UINT dpiY = 0;
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0)
        return USER_DEFAULT_SCREEN_DPI;
    return dpiX;
}

WindowFrame startFrame() {
    const POINT origin{logicalStartFrame.x, logicalStartFrame.y};
    return scaledToDpi(logicalStartFrame, dpiOfMonitorNearest(origin));
}

} // namespace winhost
