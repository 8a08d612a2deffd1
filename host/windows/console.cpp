#include "console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

namespace winhost {
namespace {

bool hasHandle(FILE* stream) {
    const int descriptor = _fileno(stream);
    if (descriptor < 0)
        return false;
    const intptr_t handle = _get_osfhandle(descriptor);
    return handle != -1 && handle != -2;
}

// A GUI-subsystem program starts with its C streams unconnected, so a console it attaches to or
// allocates stays silent until they are opened onto it.
void connectToConsole(FILE* stream, int descriptor, DWORD standardHandle) {
    if (hasHandle(stream))
        return;
    if (std::freopen("CONOUT$", "w", stream))
        return;
    const int console = _open_osfhandle(reinterpret_cast<intptr_t>(GetStdHandle(standardHandle)), _O_TEXT);
    if (console >= 0)
        _dup2(console, descriptor);
}

void connectStandardStreams() {
    connectToConsole(stdout, 1, STD_OUTPUT_HANDLE);
    connectToConsole(stderr, 2, STD_ERROR_HANDLE);
    std::ios::sync_with_stdio(true);
}

} // namespace

ConsoleSource prepareConsole() {
    // Refused as "access denied" when the process was started with a console already.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {
        connectStandardStreams();
        return ConsoleSource::Parent;
    }
    if (!IsDebuggerPresent() || !AllocConsole())
        return ConsoleSource::None;
    connectStandardStreams();
    return ConsoleSource::Allocated;
}

} // namespace winhost
