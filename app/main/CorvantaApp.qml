import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import CorvantaApi

// The root of the app: one window whose only page is the session gate; every other page is
// pushed over it by the Navigator.
ApplicationWindow {
    id: window

    required property QtObject gate

    x: 10
    y: 10
    width: 1280
    height: 720
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    title: "CorvantaAPI"
    color: Theme.background
    font.family: Theme.fontFamily

    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    Behavior on color { ColorAnimation { duration: Theme.animationMs } }

    AppStack {
        id: stack
        anchors.fill: parent
        focus: true
        initialItem: AuthGate { state: window.gate }
        Component.onCompleted: Navigator.attach(stack)
    }

    MessageBar {}

    Shortcut {
        sequences: [StandardKey.Back, "Escape", "Alt+Left"]
        enabled: stack.depth > 1
        onActivated: Navigator.back()
    }
}
