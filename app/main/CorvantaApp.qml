pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import CorvantaApi

// The root of the app: one window whose only page is the session gate; every other page is
// pushed over it by the Navigator.
ApplicationWindow {
    id: window

    required property AuthGateState gate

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
        initialItem: AuthGate { gate: window.gate }
    }

    MessageBar {
        id: messageBar
    }

    Connections {
        target: Navigator
        function onMessageRequested(text, durationMs) { messageBar.show(text, durationMs) }
    }

    Shortcut {
        sequences: Navigator.backKeys
        enabled: stack.depth > 1
        onActivated: Navigator.back()
    }
}
