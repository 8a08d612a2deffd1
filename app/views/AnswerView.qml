import QtQuick
import QtQuick.Layouts

// An answer on screen: every headline first, then the first other block in full, and each later
// block folded into a closed section headed by its title ("Details" for an untitled rows block).
// `blocks` is the list C++ makes with answerBlocksToVariant.
ColumnLayout {
    id: view

    property var blocks: []
    readonly property var headlines: blocks.filter(block => block.kind === "headline")
    readonly property var others: blocks.filter(block => block.kind !== "headline")

    function sectionTitle(block) {
        return block.title !== undefined ? block.title : "Details"
    }

    spacing: 0

    Repeater {
        model: view.headlines

        AnswerBlock {
            required property var modelData
            objectName: "answerHeadline"
            Layout.fillWidth: true
            block: modelData
        }
    }

    AnswerBlock {
        objectName: "answerFirstBlock"
        Layout.fillWidth: true
        visible: view.others.length > 0
        block: view.others.length > 0 ? view.others[0] : null
    }

    Repeater {
        model: view.others.slice(1)

        ExpandableSection {
            id: tile
            required property var modelData
            objectName: "answerSection"
            Layout.fillWidth: true
            title: view.sectionTitle(modelData)

            AnswerBlock {
                Layout.fillWidth: true
                block: tile.modelData
                inTile: true
            }
        }
    }
}
