// A GUI-subsystem program that prepares its console as the host does, says where its output went
// and exits with that as its code, for test_console.cpp.
#include "console.h"

#include <windows.h>

#include <cstdio>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const winhost::ConsoleSource source = winhost::prepareConsole();
    const char* name = source == winhost::ConsoleSource::Parent      ? "parent"
                       : source == winhost::ConsoleSource::Allocated ? "allocated"
                                                                     : "none";
    std::printf("console probe on stdout: %s\n", name);
    std::fprintf(stderr, "console probe on stderr: %s\n", name);
    std::fflush(stdout);
    return static_cast<int>(source);
}
