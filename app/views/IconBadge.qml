pragma ComponentBehavior: Bound

import QtQuick

// An icon in a 40 px circle on the primary container colour: the mark of a service's kind.
Rectangle {
    id: badge

    property string iconName

    implicitWidth: 40
    implicitHeight: 40
    radius: 20
    color: Theme.primaryContainer

    Icon {
        anchors.centerIn: parent
        name: badge.iconName
        color: Theme.onPrimaryContainer
    }
}
