pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// One run in full: when it ran and what it cost, its inputs and its answer (blocks for a known
// service, indented JSON for an unknown one, or why there is none).
Page {
    id: page

    required property RunDetailScreenState state

    background: Rectangle { color: Theme.background }

    header: AppBar {
        title: page.state.title
    }

    ScrollColumn {
        anchors.fill: parent
        spacing: Theme.spacing

        BodyText {
            objectName: "detailLine"
            Layout.fillWidth: true
            text: page.state.line
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySmall
        }

        SectionHeader {
            Layout.fillWidth: true
            text: "Inputs"
        }

        BodyText {
            Layout.fillWidth: true
            visible: page.state.inputLines.length === 0
            text: "No inputs recorded."
            wrapMode: Text.NoWrap
        }

        Repeater {
            model: page.state.inputLines

            BodyText {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                color: Theme.onSurface
            }
        }

        SectionHeader {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            text: "Answer"
        }

        BodyText {
            objectName: "notChargedText"
            Layout.fillWidth: true
            visible: page.state.answerKind === "notCharged"
            text: page.state.notChargedText
            color: Theme.onSurface
        }

        Rectangle {
            Layout.fillWidth: true
            visible: page.state.answerKind === "json"
            implicitHeight: json.implicitHeight + 2 * Theme.gap
            radius: Theme.cardRadius
            color: Theme.surfaceContainerLow

            TextEdit {
                id: json
                objectName: "answerJson"
                x: Theme.gap
                y: Theme.gap
                width: parent.width - 2 * Theme.gap
                text: page.state.answerJson
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                textFormat: TextEdit.PlainText
                font.family: "monospace"
                font.pixelSize: Theme.bodyMedium
                color: Theme.onSurface
                selectionColor: Theme.primaryContainer
                selectedTextColor: Theme.onPrimaryContainer
            }
        }

        AnswerView {
            objectName: "answerView"
            Layout.fillWidth: true
            visible: page.state.answerKind === "blocks"
            answer: page.state.answer
        }
    }
}
