pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// A paste box for CSV text: an outlined, monospaced text area with an optional caption that grows
// from `minimumLines` to `maximumLines` lines of text, with room for the empty line a pasted CSV
// ends on, and scrolls beyond them. The mouse wheel scrolls the box only while it has the focus;
// otherwise the page. `text` follows the owner; `textEdited` reports the user's edits.
FocusScope {
    id: root

    property string text
    property string label
    property string placeholder
    property int minimumLines: 6
    property int maximumLines: 14

    signal textEdited(string text)

    // The height of one line as the text area lays it out, which the font's line spacing rounds.
    readonly property real lineHeight: area.lineCount > 0 ? area.contentHeight / area.lineCount : metrics.height
    readonly property int shownLines: Math.min(Math.max(area.lineCount, root.minimumLines), root.maximumLines + 1)

    implicitWidth: 480
    implicitHeight: frame.implicitHeight

    FontMetrics {
        id: metrics
        font.family: "monospace"
        font.pixelSize: Theme.bodyMedium
    }

    FieldFrame {
        id: frame
        width: parent.width
        caption: root.label
        focused: area.activeFocus
        hovered: hover.hovered
        enabled: root.enabled
        boxHeight: Math.ceil(root.lineHeight * root.shownLines) + 24

        HoverHandler {
            id: hover
            cursorShape: Qt.IBeamCursor
        }

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: area.activeFocus

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
            }

            TextArea.flickable: TextArea {
                id: area
                objectName: "csvTextArea"
                focus: true
                text: root.text
                placeholderText: root.placeholder
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                textFormat: TextEdit.PlainText
                padding: 0
                // The scroll bar keeps to a strip of its own instead of covering the ends of lines.
                rightPadding: scrollBar.width + 8
                topInset: 0
                bottomInset: 0
                background: null
                selectByMouse: true
                color: root.enabled ? Theme.onSurface : Theme.onSurfaceVariant
                placeholderTextColor: Theme.outline
                selectionColor: Theme.primaryContainer
                selectedTextColor: Theme.onPrimaryContainer
                font: metrics.font
                Accessible.name: root.label !== "" ? root.label : root.placeholder

                onTextChanged: if (text !== root.text) root.textEdited(text)
                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
    }
}
