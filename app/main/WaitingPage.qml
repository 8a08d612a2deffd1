pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// Shown while the account's confirmation status is being read: nothing to do but wait.
Page {
    background: Rectangle { color: Theme.background }

    BusyIndicator {
        anchors.centerIn: parent
        running: true
        Accessible.name: "Loading"
    }
}
