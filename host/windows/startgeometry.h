#pragma once

#include <windows.h>

namespace winhost {

/** @brief A window's outer rectangle: origin and size. */
struct WindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

/** The host window's frame in logical pixels (96 per inch). */
inline constexpr WindowFrame logicalStartFrame{10, 10, 1280, 720};

/** A frame in logical pixels scaled to a monitor of the given DPI. */
[[nodiscard]] WindowFrame scaledToDpi(WindowFrame logical, UINT dpi);

/** The effective DPI of the monitor nearest to a point; 96 when the system cannot tell. */
[[nodiscard]] UINT dpiOfMonitorNearest(POINT point);

/** logicalStartFrame scaled to the monitor nearest to its origin, in physical pixels. */
[[nodiscard]] WindowFrame startFrame();

} // namespace winhost
