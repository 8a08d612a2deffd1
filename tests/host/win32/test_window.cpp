// A small top-level window under Wine's X11 driver that is sent the messages the host's native
// event filter watches, and records what the host made of each.
#include "titlebartheme.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

const wchar_t* const personalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

struct Seen {
    UINT message;
    std::optional<bool> themeApplied;
};

std::vector<Seen> seen;

LRESULT CALLBACK watchedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DPICHANGED || message == WM_DWMCOLORIZATIONCOLORCHANGED || message == WM_SETTINGCHANGE)
        seen.push_back({message, winhost::followThemeChange(window, message, lParam)});
    return DefWindowProcW(window, message, wParam, lParam);
}

void setAppsUseLightTheme(std::optional<DWORD> value) {
    if (value)
        RegSetKeyValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme", REG_DWORD, &*value, sizeof(DWORD));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme");
}

// Sends one message as the system does (these carry pointers, so they are never posted).
Seen deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.clear();
    SendMessageW(window, message, wParam, lParam);
    return seen.empty() ? Seen{0, std::nullopt} : seen.back();
}

struct MessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::optional<DWORD> appsUseLightTheme;
    std::optional<bool> themeApplied;
};

RECT suggested{30, 40, 30 + 1920, 40 + 1080};

const MessageCase cases[] = {
    {"colourisation, dark apps", WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, 0, true},
    {"colourisation, light apps", WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, 1, false},
    {"colourisation, no setting", WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, std::nullopt, std::nullopt},
    {"theme switched to dark", WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), 0, true},
    {"theme switched to light", WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), 1, false},
    {"another setting", WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), 0, std::nullopt},
    {"a setting without a name", WM_SETTINGCHANGE, 0, 0, 0, std::nullopt},
    // Left to the window's own procedure (Qt's rescales and moves to the suggested rectangle).
    {"dpi changed", WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested), 0, std::nullopt},
};

TEST(TestWindow, FollowsThemeChangesAndLeavesOtherMessagesToTheWindow) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = watchedProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"CorvantaWatchedWindow";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"watched", WS_OVERLAPPEDWINDOW, 10, 10, 640, 480,
                                        nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr) << "no window: is there an X display?";
    ShowWindow(window, SW_SHOWNORMAL);

    for (const MessageCase& c : cases) {
        setAppsUseLightTheme(c.appsUseLightTheme);
        const Seen result = deliver(window, c.message, c.wParam, c.lParam);
        EXPECT_EQ(result.message, c.message) << c.name << ": the window did not receive it";
        EXPECT_EQ(result.themeApplied, c.themeApplied) << c.name;
    }
    DestroyWindow(window);
    UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

} // namespace
