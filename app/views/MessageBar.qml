pragma ComponentBehavior: Bound

import QtQuick

// The app's transient message bar, one per window: it shows a message at the bottom centre for
// the message's duration. A new message replaces the one on screen.
Item {
    id: bar

    property string text
    readonly property bool showing: state === "shown"
    // From the window's bottom edge to the message's; the window sets it for the page shown.
    property real bottomMargin: 88
    readonly property real panelHeight: panel.height

    function show(message, durationMs) {
        bar.text = message
        hideTimer.interval = durationMs > 0 ? durationMs : 4000
        hideTimer.restart()
        bar.state = "shown"
    }

    function dismiss() {
        hideTimer.stop()
        bar.state = ""
    }

    anchors.fill: parent
    z: 1000

    Timer {
        id: hideTimer
        onTriggered: bar.dismiss()
    }

    Rectangle {
        id: panel
        objectName: "messagePanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - bar.bottomMargin - height + 16
        width: Math.min(Math.max(344, label.implicitWidth + 32), 600, parent.width - 32)
        height: Math.max(48, label.implicitHeight + 28)
        radius: 4
        color: Theme.inverseSurface
        opacity: 0
        visible: opacity > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: bar.text

        BodyText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            text: bar.text
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.inverseOnSurface
        }

        MouseArea {
            anchors.fill: parent
            onClicked: bar.dismiss()
        }
    }

    states: State {
        name: "shown"
        PropertyChanges { target: panel; opacity: 1; y: bar.height - bar.bottomMargin - panel.height }
    }

    transitions: Transition {
        NumberAnimation { target: panel; properties: "opacity,y"; duration: 150; easing.type: Easing.OutCubic }
    }
}
