pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// One run in a list of runs: a check mark when it was answered (an error icon otherwise), its
// title and subtitle, and a chevron. Tapping it reports `clicked`.
AppCard {
    id: entry

    required property bool answered
    required property string title
    required property string subtitle

    clickable: true
    topPadding: 12
    bottomPadding: 12
    Accessible.name: title + ", " + subtitle

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap

        Icon {
            objectName: "runEntryIcon"
            name: entry.answered ? "check_circle" : "error"
            color: entry.answered ? Theme.primary : Theme.error
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: entry.title
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
            }
            Text {
                Layout.fillWidth: true
                text: entry.subtitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
        }

        Icon {
            name: "chevron_right"
        }
    }
}
