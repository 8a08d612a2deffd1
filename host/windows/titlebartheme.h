#pragma once

#include <windows.h>

#include <optional>

namespace winhost {

/** The current user's "AppsUseLightTheme" setting; none when it cannot be read as a DWORD. */
[[nodiscard]] std::optional<DWORD> appsUseLightTheme();

/**
 * Puts the window's title bar in step with the system: immersive dark mode on exactly when apps
 * use the dark theme. Returns the dark-mode value set; none when the setting could not be read,
 * and the title bar was left as it was.
 */
std::optional<bool> applyTitleBarTheme(HWND window);

/**
 * Applies the title-bar theme again when a top-level window message says that the colourisation
 * colour or the system theme changed; returns what applyTitleBarTheme returned, none for any other
 * message. The message is only watched: the window's own procedure still handles it.
 */
std::optional<bool> followThemeChange(HWND window, UINT message, LPARAM lParam);

} // namespace winhost
