#include "windowcloak.h"

#include <dwmapi.h>

namespace winhost {

void setCloaked(HWND window, bool cloaked) {
    const BOOL value = cloaked ? TRUE : FALSE;
    DwmSetWindowAttribute(window, DWMWA_CLOAK, &value, sizeof(value));
}

} // namespace winhost
