pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// The Services tab: the country switch and that country's services, grouped.
Item {
    id: tab

    required property HomeScreenState state
    readonly property int country: state.countryIndex

    // Each country opens at its top, not where the one before it was left.
    onCountryChanged: list.contentY = 0

    SegmentedButton {
        id: countrySwitch
        objectName: "countrySwitch"
        anchors.top: parent.top
        anchors.topMargin: Theme.gap
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width - 2 * Theme.pagePadding)
        model: tab.state.countryNames
        currentIndex: tab.state.countryIndex
        onSelected: (index) => tab.state.setCountryIndex(index)
    }

    ScrollColumn {
        id: list
        objectName: "servicesList"
        anchors.top: countrySwitch.bottom
        anchors.topMargin: Theme.spacing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: Theme.spacing
        topPadding: Theme.spacing

        Repeater {
            model: tab.state.serviceGroups

            ColumnLayout {
                id: group
                required property serviceSection modelData
                Layout.fillWidth: true
                spacing: Theme.spacing

                SectionHeader {
                    Layout.fillWidth: true
                    text: group.modelData.title
                }
                Repeater {
                    model: group.modelData.services

                    ServiceCard {
                        required property serviceEntry modelData
                        Layout.fillWidth: true
                        service: modelData
                        onToggleFavourite: tab.state.toggleFavourite(modelData.serviceId)
                        onTapped: tab.state.openService(modelData.serviceId)
                    }
                }
            }
        }
    }
}
