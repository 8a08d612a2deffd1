pragma ComponentBehavior: Bound

import QtQuick

// The Material 3 indeterminate linear progress indicator: a 4 px track with a primary bar that
// sweeps across it for as long as `running`.
Item {
    id: root

    property bool running: true

    implicitWidth: 240
    implicitHeight: 4
    visible: running
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Working"

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.secondaryContainer
    }

    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            id: bar
            objectName: "progressBar"
            height: parent.height
            radius: height / 2
            color: Theme.primary
        }
    }

    // The bar grows from the left edge and leaves by the right one, then starts again.
    SequentialAnimation {
        running: root.running && root.visible
        loops: Animation.Infinite

        ParallelAnimation {
            NumberAnimation { target: bar; property: "x"; from: 0; to: root.width * 0.45; duration: 750; easing.type: Easing.InOutQuad }
            NumberAnimation { target: bar; property: "width"; from: 0; to: root.width * 0.55; duration: 750; easing.type: Easing.InOutQuad }
        }
        ParallelAnimation {
            NumberAnimation { target: bar; property: "x"; to: root.width; duration: 750; easing.type: Easing.InOutQuad }
            NumberAnimation { target: bar; property: "width"; to: 0; duration: 750; easing.type: Easing.InOutQuad }
        }
    }
}
