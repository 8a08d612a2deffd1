import QtQuick
import QtQuick.Layouts

// A catalogue service in a list: its kind icon, name and summary, and a star that adds it to or
// removes it from the favourites. `service` is the map C++ makes with serviceToVariant.
AppCard {
    id: card

    property var service: ({})
    property bool favourite

    signal toggleFavourite()
    signal tapped()

    clickable: true
    Accessible.name: service.name || ""
    Accessible.description: service.summary || ""
    onClicked: card.tapped()

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: Theme.primaryContainer

            Icon {
                anchors.centerIn: parent
                name: card.service.iconName || ""
                color: Theme.onPrimaryContainer
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: card.service.name || ""
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleMedium
                font.weight: Font.Medium
                color: Theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.service.summary || ""
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
        }

        IconButton {
            objectName: "favouriteButton"
            Layout.alignment: Qt.AlignVCenter
            iconName: card.favourite ? "star" : "star_border"
            iconColor: card.favourite ? Theme.primary : Theme.onSurfaceVariant
            tooltip: card.favourite ? "Remove favourite" : "Add favourite"
            onClicked: card.toggleFavourite()
        }
    }
}
