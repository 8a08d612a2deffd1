#include "titlebartheme.h"

#include <dwmapi.h>

#include <cwchar>

namespace winhost {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD immersiveDarkModeAttribute = 20;

bool announcesThemeChange(UINT message, LPARAM lParam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // The system's light/dark switch is broadcast as a setting change of this name.
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    return message == WM_SETTINGCHANGE && area && std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

} // namespace

std::optional<DWORD> appsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<bool> applyTitleBarTheme(HWND window) {
    const std::optional<DWORD> light = appsUseLightTheme();
    if (!light)
        return std::nullopt;
    const BOOL dark = *light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, immersiveDarkModeAttribute, &dark, sizeof(dark));
    return dark == TRUE;
}

std::optional<bool> followThemeChange(HWND window, UINT message, LPARAM lParam) {
    if (!announcesThemeChange(message, lParam))
        return std::nullopt;
    return applyTitleBarTheme(window);
}

} // namespace winhost
