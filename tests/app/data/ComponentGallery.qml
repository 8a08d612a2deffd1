import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// Every shared component once, the way pages use them, for looking at the look.
Page {
    id: gallery

    property bool showDatePicker
    property bool showYears
    /** How many window heights the content is scrolled down. */
    property int screen
    // Values C++ builds: a starred and a plain service, and an answer of every kind of block.
    required property serviceEntry starredService
    required property serviceEntry plainService
    required property answerLayout answer

    header: AppBar {
        title: "CorvantaAPI"
        showLogo: true
        showBack: true

        CreditsPill { text: "41 credits" }
    }

    footer: NavigationBar {
        model: [{ label: "Home", iconName: "home" }, { label: "Services", iconName: "grid_view" },
                { label: "Account", iconName: "person" }]
        currentIndex: 1
    }

    background: Rectangle { color: Theme.background }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 2 * Theme.pagePadding, Theme.contentMaxWidth)
            x: (scroller.availableWidth - width) / 2
            spacing: Theme.gap

            Item { implicitHeight: Theme.spacing }

            SegmentedButton {
                Layout.alignment: Qt.AlignHCenter
                model: ["Canada", "Australia", "United States"]
                currentIndex: 1
            }

            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing
                ChipLabel { text: "Canada" }
                ChipLabel { text: "Payroll" }
            }

            SectionHeader { text: "Buttons"; Layout.fillWidth: true }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing
                FilledButton { text: "Run" }
                FilledButton { text: "Running…"; enabled: false }
                TonalButton { text: "Open payroll book" }
                OutlinedButton { text: "Sign out"; iconName: "logout" }
                TextButton { text: "Batch" }
                FilledButton { text: "Save"; busy: true }
                TextButton { text: "Run again"; iconName: "replay" }
                IconButton { iconName: "content_copy"; tooltip: "Copy answer" }
            }

            SectionHeader { text: "Fields"; Layout.fillWidth: true }
            GridLayout {
                Layout.fillWidth: true
                columns: gallery.width > 900 ? 2 : 1
                columnSpacing: Theme.gap
                rowSpacing: Theme.gap

                SelectField {
                    Layout.fillWidth: true
                    label: "Province"
                    helpText: "Where the employee works"
                    model: [{ label: "Choose a province", value: "" }, { label: "Ontario", value: "ON" },
                            { label: "Quebec", value: "QC" }]
                    currentValue: "ON"
                }
                OutlinedField {
                    Layout.fillWidth: true
                    label: "Annual salary (CAD)"
                    required: true
                    inputKind: "number"
                    placeholder: "78000"
                    helpText: "Before tax, for the whole year"
                }
                OutlinedField {
                    Layout.fillWidth: true
                    label: "Pay date"
                    required: true
                    readOnly: true
                    text: "2026-03-07"
                    placeholder: "Pick a date"
                    trailing: [
                        IconButton { iconName: "clear"; tooltip: "Clear date" },
                        IconButton { iconName: "calendar_today"; tooltip: "Pick a date" }
                    ]
                }
                OutlinedField {
                    Layout.fillWidth: true
                    label: "Password"
                    password: true
                    text: "secret"
                }
                OutlinedField {
                    Layout.fillWidth: true
                    Layout.columnSpan: parent.columns
                    label: "Product description"
                    multiline: true
                    placeholder: "A plain description of what you sell"
                    text: "Organic apples, sold by the kilogram at a farmers' market in a province with HST and a very long line that wraps"
                }
            }

            SectionHeader { text: "Cards"; Layout.fillWidth: true }
            ServiceCard {
                Layout.fillWidth: true
                service: gallery.starredService
            }
            ServiceCard {
                Layout.fillWidth: true
                service: gallery.plainService
            }
            AppCard {
                Layout.fillWidth: true
                tinted: true
                Text {
                    Layout.fillWidth: true
                    text: "Pick a country · Tap a service · Each run costs 1 credit"
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMedium
                    color: Theme.onSecondaryContainer
                }
            }

            SectionHeader { text: "Answer"; Layout.fillWidth: true }
            AppCard {
                Layout.fillWidth: true
                AnswerView {
                    Layout.fillWidth: true
                    answer: gallery.answer
                }
            }
            ExpandableSection {
                Layout.fillWidth: true
                title: "Optional"
                expanded: true
                OutlinedField { Layout.fillWidth: true; label: "Bonus" }
            }

            Item { implicitHeight: Theme.pagePadding }
        }
    }

    MessageBar { id: messages }

    DatePickerDialog {
        id: picker
        helpText: "Pay date"
        selectedDate: "2026-03-07"
    }

    Component.onCompleted: messages.show("Answer copied", 60000)

    Timer {
        running: gallery.screen > 0
        interval: 0
        onTriggered: {
            const flickable = scroller.contentItem
            flickable.contentY = Math.min(gallery.screen * (scroller.height - 48),
                                          flickable.contentHeight - scroller.height)
        }
    }

    // The dialog needs the window, which the page has only once it is shown.
    Timer {
        running: gallery.showDatePicker
        interval: 0
        onTriggered: {
            picker.open()
            picker.choosingYear = gallery.showYears
        }
    }
}
