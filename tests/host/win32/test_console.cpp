#include "console.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring probePath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"console_probe.exe";
}

PROCESS_INFORMATION startProbe(DWORD flags) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"console_probe.exe";
    const std::wstring path = probePath();
    EXPECT_TRUE(CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                               &startup, &process));
    return process;
}

DWORD exitCodeOf(PROCESS_INFORMATION process) {
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Debugs the probe until it exits, as a debugger started with it would.
DWORD exitCodeUnderDebugger(PROCESS_INFORMATION process) {
    for (;;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, 30000))
            return DWORD(-1);
        DWORD status = DBG_CONTINUE;
        if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
            CloseHandle(event.u.CreateProcessInfo.hFile);
        if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile)
            CloseHandle(event.u.LoadDll.hFile);
        if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
            event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
            status = DBG_EXCEPTION_NOT_HANDLED;
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT && event.dwProcessId == process.dwProcessId)
            return exitCodeOf(process);
    }
}

std::wstring consoleText() {
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen, &info);
    std::wstring text(static_cast<size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &read);
    CloseHandle(screen);
    text.resize(read);
    return text;
}

TEST(Console, StartedFromAConsoleWritesIntoIt) {
    // A console of the test's own, whose screen it can read back.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    EXPECT_EQ(exitCodeOf(startProbe(0)), DWORD(winhost::ConsoleSource::Parent));
    const std::wstring text = consoleText();
    EXPECT_NE(text.find(L"console probe on stdout: parent"), std::wstring::npos);
    EXPECT_NE(text.find(L"console probe on stderr: parent"), std::wstring::npos);
}

// The desktop has no console to attach to: neither has the test once it leaves its own.
TEST(Console, StartedFromTheDesktopWithoutADebuggerMakesNone) {
    FreeConsole();
    EXPECT_EQ(exitCodeOf(startProbe(DETACHED_PROCESS)), DWORD(winhost::ConsoleSource::None));
}

TEST(Console, StartedUnderADebuggerWithoutAConsoleMakesOne) {
    FreeConsole();
    EXPECT_EQ(exitCodeUnderDebugger(startProbe(DETACHED_PROCESS | DEBUG_ONLY_THIS_PROCESS)),
              DWORD(winhost::ConsoleSource::Allocated));
}

} // namespace
