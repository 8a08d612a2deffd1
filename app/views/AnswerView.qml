pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import CorvantaApi

// An answer on screen: every headline first, then the first other block in full, and each later
// block folded into a closed section headed by its title ("Details" for an untitled rows block).
ColumnLayout {
    id: view

    property answerLayout answer

    spacing: 0

    Repeater {
        model: view.answer.headlines

        AnswerBlock {
            required property answerBlock modelData
            objectName: "answerHeadline"
            Layout.fillWidth: true
            block: modelData
        }
    }

    AnswerBlock {
        objectName: "answerFirstBlock"
        Layout.fillWidth: true
        visible: view.answer.hasLead
        block: view.answer.lead
    }

    Repeater {
        model: view.answer.folded

        ExpandableSection {
            id: tile
            required property answerBlock modelData
            objectName: "answerSection"
            Layout.fillWidth: true
            title: modelData.sectionTitle

            AnswerBlock {
                Layout.fillWidth: true
                block: tile.modelData
                inTile: true
            }
        }
    }
}
