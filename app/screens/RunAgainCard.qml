import QtQuick
import QtQuick.Layouts
import CorvantaApi

// A remembered run offered again: the service's kind icon, its name and country, the run's
// headline (or the service's summary) and a replay mark. `run` is a map the home state makes.
AppCard {
    id: card

    property var run: ({})

    clickable: true
    Accessible.name: run.title || ""
    Accessible.description: run.subtitle || ""

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: Theme.primaryContainer

            Icon {
                anchors.centerIn: parent
                name: card.run.iconName || ""
                color: Theme.onPrimaryContainer
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: card.run.title || ""
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleMedium
                font.weight: Font.Medium
                color: Theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: card.run.subtitle || ""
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
