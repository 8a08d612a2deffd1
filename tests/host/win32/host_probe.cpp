// Prints what the host would do on this system, for the drivers that change the Wine prefix's
// registry between runs: "theme" (the title-bar theme it applies to a new window) and
// "start-frame" (its window's start frame).
#include "startgeometry.h"
#include "titlebartheme.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>

namespace {

int printTheme() {
    const HWND window = CreateWindowExW(0, L"STATIC", L"theme probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                        nullptr, nullptr, nullptr);
    if (!window)
        return 2;
    const std::optional<bool> dark = winhost::applyTitleBarTheme(window);
    std::printf("%s\n", !dark ? "unchanged" : *dark ? "dark" : "light");
    DestroyWindow(window);
    return 0;
}

int printStartFrame() {
    const winhost::WindowFrame frame = winhost::startFrame();
    std::printf("%d %d %d %d\n", frame.x, frame.y, frame.width, frame.height);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wcscmp(argv[1], L"theme") == 0)
        return printTheme();
    if (argc == 2 && std::wcscmp(argv[1], L"start-frame") == 0)
        return printStartFrame();
    std::fputs("usage: host_probe theme|start-frame\n", stderr);
    return 2;
}
