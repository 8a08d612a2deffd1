pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// A paste box for CSV text: an outlined, monospaced text area with an optional caption that shows
// between `minimumLines` and `maximumLines` lines and scrolls beyond them. `text` follows the owner; `textEdited` reports
// the user's edits.
FocusScope {
    id: root

    property string text
    property string label
    property string placeholder
    property int minimumLines: 6
    property int maximumLines: 14

    signal textEdited(string text)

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
        boxHeight: Math.ceil(Math.min(Math.max(area.contentHeight, metrics.lineSpacing * root.minimumLines),
                                      metrics.lineSpacing * root.maximumLines)) + 24

        HoverHandler {
            id: hover
            cursorShape: Qt.IBeamCursor
        }

        ScrollView {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            topPadding: 12
            bottomPadding: 12
            rightPadding: 12

            TextArea {
                id: area
                objectName: "csvTextArea"
                focus: true
                text: root.text
                placeholderText: root.placeholder
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                textFormat: TextEdit.PlainText
                padding: 0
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
