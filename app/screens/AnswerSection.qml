pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// The answer of the last run: header with its cost, where it came from, the answer itself, its
// source facts, the copy and share buttons, and the suggested next service.
ColumnLayout {
    id: section

    required property ServiceScreenState state

    spacing: Theme.spacing

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap

        Text {
            text: "Answer"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.titleLarge
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            objectName: "answerCredits"
            text: section.state.answerCreditsText
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelLarge
            color: Theme.onSurfaceVariant
        }
    }

    Text {
        Layout.fillWidth: true
        objectName: "provenance"
        text: section.state.provenance
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySmall
        color: Theme.onSurfaceVariant
    }

    AnswerView {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing
        answer: section.state.answer
    }

    Repeater {
        model: section.state.metadataLines

        Text {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySmall
            color: Theme.onSurfaceVariant
        }
    }

    Flow {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing
        spacing: Theme.spacing

        TonalButton {
            objectName: "runAgainButton"
            text: "Run again"
            iconName: "replay"
            enabled: !section.state.running
            onClicked: section.state.run()
        }
        OutlinedButton {
            objectName: "copyButton"
            text: section.state.copyButtonText
            iconName: "content_copy"
            onClicked: section.state.copyAnswer()
        }
        OutlinedButton {
            objectName: "shareButton"
            text: "Share"
            iconName: "share"
            onClicked: section.state.shareAnswer()
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing
        visible: section.state.hasNextService
        implicitHeight: 1
        color: Theme.outlineVariant
    }

    AppCard {
        objectName: "nextService"
        Layout.fillWidth: true
        visible: section.state.hasNextService
        clickable: true
        Accessible.name: section.state.nextServiceText
        Accessible.description: section.state.nextServiceSummary
        onClicked: section.state.openNextService()

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap

            IconBadge {
                iconName: section.state.nextServiceIconName
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: section.state.nextServiceText
                    wrapMode: Text.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.titleMedium
                    font.weight: Font.Medium
                    color: Theme.onSurface
                }
                Text {
                    Layout.fillWidth: true
                    text: section.state.nextServiceSummary
                    wrapMode: Text.Wrap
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
}
