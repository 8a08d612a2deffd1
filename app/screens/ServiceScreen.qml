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

    function scrollTo(contentY) {
        scrollAnimation.to = Math.max(0, Math.min(contentY, flick.contentHeight - flick.height))
        scrollAnimation.restart()
    }

    function topOf(item) {
        return item.mapToItem(flick.contentItem, 0, 0).y
    }

    // The answer section's top goes 5 % down from the top of the view; any other item is
    // scrolled just far enough to be seen whole.
    function reveal(item) {
        if (item === answer) {
            scrollTo(topOf(answer) - 0.05 * flick.height)
            return
        }
        const top = topOf(item)
        if (top < flick.contentY)
            scrollTo(top - Theme.gap)
        else if (top + item.height > flick.contentY + flick.height)
            scrollTo(Math.min(top, top + item.height - flick.height + Theme.gap))
    }

    // Keeps the control that takes keyboard focus in view.
    function revealFocused() {
        const item = page.Window.activeFocusItem
        let inside = false
        for (let parent = item; parent && !inside; parent = parent.parent)
            inside = parent === flick.contentItem
        if (!inside)
            return
        const top = topOf(item)
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top - Theme.gap)
        else if (top + item.height > flick.contentY + flick.height)
            flick.contentY = Math.min(top + item.height - flick.height + Theme.gap,
                                      Math.max(0, flick.contentHeight - flick.height))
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

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.pagePadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        NumberAnimation {
            id: scrollAnimation
            target: flick
            property: "contentY"
            duration: 350
            easing.type: Easing.OutCubic
        }

        ColumnLayout {
            id: column
            x: (flick.width - width) / 2
            y: Theme.pagePadding
            width: Math.min(flick.width - 2 * Theme.pagePadding, Theme.contentMaxWidth)
            spacing: Theme.gap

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
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() { page.revealFocused() }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: page.visible && page.state.canRun
        onActivated: page.state.run()
    }
}
