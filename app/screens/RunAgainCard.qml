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

            TitleText {
                Layout.fillWidth: true
                text: card.title
            }
            BodyText {
                Layout.fillWidth: true
                text: card.subtitle
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Icon {
            name: "replay"
            color: Theme.onSurfaceVariant
        }
    }
}
