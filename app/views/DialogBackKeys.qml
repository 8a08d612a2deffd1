pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// Put inside a dialog: the window's back keys dismiss it as Escape does. A modal dialog keeps the
// window's own shortcuts from firing, so it needs its own.
Shortcut {
    required property Dialog dialog

    sequences: Navigator.backKeys
    enabled: dialog.visible
    onActivated: dialog.reject()
}
