#pragma once

namespace winhost {

/** Where the process's diagnostic output goes after prepareConsole(). */
enum class ConsoleSource {
    Parent,    ///< the console of the process that started it (a command prompt)
    Allocated, ///< a console of its own, made because a debugger is attached
    None,      ///< no console: started from the desktop without a debugger
};

/**
 * Gives a GUI-subsystem program a console for its diagnostics: the parent's when it has one, else a
 * new one only while a debugger is attached. Standard output and error that have no handle yet are
 * connected to it; redirected ones are left where they point.
 */
ConsoleSource prepareConsole();

} // namespace winhost
