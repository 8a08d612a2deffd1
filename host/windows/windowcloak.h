#pragma once

#include <windows.h>

namespace winhost {

/**
 * Hides a top-level window from the screen while it stays shown for everything else, so that a
 * renderer that draws only into a shown window can make its first frame before anyone sees it.
 */
void setCloaked(HWND window, bool cloaked);

} // namespace winhost
