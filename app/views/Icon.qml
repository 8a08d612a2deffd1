pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.impl

// A Material outlined icon of the app's set, tinted, by name ("star", "chevron_right").
Item {
    id: icon

    property string name
    property color color: Theme.onSurfaceVariant
    property int size: 24

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Behavior on color { ColorAnimation { duration: Theme.animationMs } }

    IconImage {
        anchors.fill: parent
        sourceSize.width: icon.size
        sourceSize.height: icon.size
        source: icon.name ? "../assets/icons/" + icon.name + ".svg" : ""
        color: icon.color
        fillMode: Image.PreserveAspectFit
    }
}
