pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import CorvantaApi

// Finds services by words across the three countries. A result opens the service in place of
// this page.
Page {
    id: page

    required property ServiceSearchScreenState state

    background: Rectangle { color: Theme.background }

    header: AppBar {
        // A borderless field with its own hint, so that hint and text sit on the same line.
        titleContent: T.TextField {
            id: field
            objectName: "searchField"
            implicitHeight: 40
            text: page.state.query
            verticalAlignment: TextInput.AlignVCenter
            selectByMouse: true
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
            selectionColor: Theme.primaryContainer
            selectedTextColor: Theme.onPrimaryContainer
            Accessible.name: "Search services"
            onTextEdited: page.state.query = text

            Text {
                anchors.fill: parent
                visible: field.length === 0 && field.preeditText === ""
                text: "Search services"
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font: field.font
                color: Theme.onSurfaceVariant
            }
        }

        IconButton {
            objectName: "clearSearch"
            visible: page.state.showClear
            iconName: "clear"
            tooltip: "Clear search"
            onClicked: {
                page.state.clear()
                field.forceActiveFocus()
            }
        }
    }

    Component.onCompleted: field.forceActiveFocus()

    ScrollColumn {
        anchors.fill: parent
        spacing: Theme.spacing

        BodyText {
            objectName: "searchMessage"
            Layout.fillWidth: true
            Layout.topMargin: Theme.gap
            visible: page.state.message !== ""
            text: page.state.message
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.bodyLarge
        }

        Repeater {
            model: page.state.groups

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
                        onToggleFavourite: page.state.toggleFavourite(modelData.serviceId)
                        onTapped: page.state.openService(modelData.serviceId)
                    }
                }
            }
        }
    }
}
