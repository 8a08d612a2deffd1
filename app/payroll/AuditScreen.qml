pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// The activity log of a business: every change, who made it and when, newest as the server orders it.
BookPage {
    id: page

    required property AuditScreenState state

    title: "Activity log"
    bookState: state

    BodyText {
        objectName: "auditMessage"
        anchors.centerIn: parent
        width: Math.min(Theme.contentMaxWidth, parent.width - 2 * Theme.pagePadding)
        visible: page.state.error !== "" || page.state.entries.count === 0
        text: page.state.error !== "" ? page.state.error : "Nothing recorded yet."
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodyLarge
        color: page.state.error !== "" ? Theme.error : Theme.onSurfaceVariant
    }

    ListView {
        id: list
        objectName: "auditList"

        readonly property real columnWidth: Math.max(0, Math.min(Theme.contentMaxWidth, width - 2 * Theme.pagePadding))

        anchors.fill: parent
        visible: page.state.error === "" && page.state.entries.count > 0
        model: page.state.entries
        clip: true
        topMargin: Theme.pagePadding
        bottomMargin: Theme.pagePadding
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: BookRow {
            x: (list.width - width) / 2
            width: list.columnWidth
        }
    }
}
