pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// The page of one service: its question, the form (or the card that stands for it after a run),
// the error of the last run, the answer, and the run bar at the bottom. Ctrl+Enter runs.
Page {
    id: page

    required property ServiceScreenState state

    // An item of the page that is to be scrolled into view once the page has been laid out.
    property Item pendingScroll: null

    // The answer section's top goes 5 % down from the top of the view; any other item is
    // scrolled just far enough to be seen whole.
    function reveal(item) {
        if (item === answer)
            flick.scrollTo(flick.topOf(answer) - 0.05 * flick.height)
        else
            flick.reveal(item)
    }

    background: Rectangle { color: Theme.background }

    header: AppBar {
        title: page.state.title

        TextButton {
            objectName: "batchButton"
            text: "Batch"
            onClicked: page.state.openBatch()
        }
    }

    footer: RunBar { state: page.state }

    ScrollColumn {
        id: flick
        anchors.fill: parent

        RowLayout {
            spacing: Theme.spacing

            ChipLabel { text: page.state.countryName }
            LabelText {
                text: page.state.groupLabel
            }
        }

        BodyText {
            Layout.fillWidth: true
            objectName: "question"
            text: page.state.question
            font.pixelSize: Theme.bodyLarge + 2
            lineHeight: 1.15
            color: Theme.onSurface
        }

        InputsCard {
            objectName: "inputsCard"
            Layout.fillWidth: true
            visible: !page.state.showForm
            onEditRequested: page.state.editInputs()
        }

        ServiceForm {
            objectName: "serviceForm"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            visible: page.state.showForm
            form: page.state.form
        }

        RunErrorView {
            id: errorView
            objectName: "errorView"
            Layout.fillWidth: true
            visible: page.state.hasError
            state: page.state
        }

        AnswerSection {
            id: answer
            objectName: "answerSection"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            visible: page.state.hasResult
            state: page.state
        }
    }

    DatePickerDialog {
        id: picker

        property string key

        onPicked: (isoDate) => page.state.form.setPickedDate(picker.key, isoDate)
    }

    Connections {
        target: page.state.form
        function onDatePickRequested(key, helpText, startDate) {
            picker.key = key
            picker.helpText = helpText
            picker.selectedDate = startDate
            picker.open()
        }
    }

    // A new answer or error is scrolled to once the page has been laid out with it.
    Connections {
        target: page.state
        function onAnswerShown() { page.pendingScroll = answer }
        function onErrorShown() { page.pendingScroll = errorView }
    }
    Connections {
        target: page.Window.window
        enabled: page.pendingScroll !== null
        function onAfterAnimating() {
            const item = page.pendingScroll
            page.pendingScroll = null
            page.reveal(item)
        }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: page.visible && page.state.canRun
        onActivated: page.state.run()
    }
}
