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

            BodyText {
                Layout.fillWidth: true
                text: entry.title
                elide: Text.ElideRight
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
            }
            BodyText {
                Layout.fillWidth: true
                text: entry.subtitle
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }

        Icon {
            name: "chevron_right"
        }
    }
}
