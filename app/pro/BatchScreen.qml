pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// One service run for many rows of a pasted CSV: the paste, its checks, the run, the outcome of
// every row (each opens in detail) and the results copied or saved as CSV.
Page {
    id: page

    required property BatchScreenState state

    background: Rectangle { color: Theme.background }

    header: AppBar {
        title: page.state.title
    }

    ScrollColumn {
        id: body
        anchors.fill: parent

        BodyText {
            Layout.fillWidth: true
            text: page.state.intro
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }

        BodyText {
            objectName: "fieldsLine"
            Layout.fillWidth: true
            text: page.state.fieldsLine
            textFormat: Text.PlainText
        }

        CsvTextArea {
            objectName: "csvInput"
            Layout.fillWidth: true
            placeholder: "Paste CSV here"
            text: page.state.csvText
            onTextEdited: (text) => page.state.csvText = text
        }

        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing

            TextButton {
                text: "Use example"
                enabled: !page.state.running
                onClicked: page.state.useExample()
            }
            TextButton {
                text: "Open CSV file…"
                iconName: "upload_file"
                enabled: !page.state.running
                onClicked: openDialog.open()
            }
            BodyText {
                height: 40
                verticalAlignment: Text.AlignVCenter
                leftPadding: 8
                text: "1 credit per answered row · failed rows free"
                wrapMode: Text.NoWrap
            }
        }

        BodyText {
            objectName: "batchError"
            Layout.fillWidth: true
            visible: page.state.error !== ""
            text: page.state.error
            textFormat: Text.PlainText
            color: Theme.error
        }

        FilledButton {
            objectName: "runBatchButton"
            text: page.state.runButtonText
            enabled: !page.state.running
            onClicked: page.state.run()
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing
            visible: page.state.hasResult
            spacing: Theme.spacing

            TitleText {
                objectName: "summaryLine"
                Layout.fillWidth: true
                text: page.state.summaryLine
            }

            Flow {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spacing
                spacing: Theme.spacing

                OutlinedButton {
                    text: "Copy results as CSV"
                    iconName: "content_copy"
                    onClicked: page.state.copyResultsCsv()
                }
                OutlinedButton {
                    text: "Save as CSV…"
                    iconName: "save"
                    onClicked: saveDialog.open()
                }
            }

            Repeater {
                objectName: "rowEntries"
                model: page.state.rows

                RunEntry {
                    required property int index
                    Layout.fillWidth: true
                    onClicked: page.state.openRow(index)
                }
            }
        }
    }

    OpenFileDialog {
        id: openDialog
        objectName: "openCsvDialog"
        title: "Open CSV file"
        nameFilters: ["CSV files (*.csv)", "Text files (*.txt)", "All files (*)"]
        onFileChosen: (file) => page.state.openCsvFile(file)
    }

    SaveCsvDialog {
        id: saveDialog
        objectName: "saveCsvDialog"
        suggestedName: "results.csv"
        onFileChosen: (file) => page.state.saveResultsCsv(file)
    }
}
