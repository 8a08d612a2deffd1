pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// A remembered run offered again: the service's kind icon, its name and country, the run's
// headline (or the service's summary) and a replay mark.
AppCard {
    id: card

    required property string iconName
    required property string title
    required property string subtitle

    clickable: true
    Accessible.name: title
    Accessible.description: subtitle

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap

        IconBadge {
            iconName: card.iconName
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: card.title
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleMedium
                font.weight: Font.Medium
                color: Theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: card.subtitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
        }

        Icon {
            name: "replay"
            color: Theme.onSurfaceVariant
        }
    }
}
