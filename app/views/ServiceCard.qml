pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// A catalogue service in a list: its kind icon, name and summary, and a star that adds it to or
// removes it from the favourites.
AppCard {
    id: card

    required property serviceEntry service
    readonly property bool favourite: service.favourite

    signal toggleFavourite()
    signal tapped()

    clickable: true
    Accessible.name: service.name
    Accessible.description: service.summary
    onClicked: card.tapped()

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap

        IconBadge {
            Layout.alignment: Qt.AlignTop
            iconName: card.service.iconName
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            TitleText {
                Layout.fillWidth: true
                text: card.service.name
            }
            BodyText {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.service.summary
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
