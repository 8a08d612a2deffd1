pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import CorvantaApi

// The body of a FilePickerDialog: its title, the folder's path with a button up, the folder's
// entries and the file name. It reports what the user does; the dialog decides. The keyboard
// stays in the name: choosing an entry with the mouse does not take it.
FocusScope {
    id: content

    required property FolderListModel entries
    property string title
    property url folder
    property string fileName

    signal folderOpened(url folder)
    signal fileNameEdited(string name)
    signal chooseRequested()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 12

        AppText {
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            text: content.title
            font.pixelSize: Theme.headlineSmall
            elide: Text.ElideRight
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            IconButton {
                objectName: "upButton"
                iconName: "arrow_upward"
                tooltip: "Up one folder"
                enabled: String(content.entries.parentFolder) !== ""
                onClicked: content.folderOpened(content.entries.parentFolder)
            }
            AppText {
                objectName: "folderPath"
                Layout.fillWidth: true
                text: SaveLocations.displayPath(content.folder)
                color: Theme.onSurfaceVariant
                font.pixelSize: Theme.bodyMedium
                elide: Text.ElideLeft
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: Theme.cardRadius
            color: Theme.surfaceContainerLowest
            border.color: Theme.outlineVariant
            clip: true

            ListView {
                id: list
                objectName: "folderEntries"
                anchors.fill: parent
                anchors.margins: 1
                model: content.entries
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    id: entry

                    required property string fileName
                    required property url fileUrl
                    required property bool fileIsDir

                    objectName: "entry:" + fileName
                    width: ListView.view.width
                    height: 48
                    leftPadding: 16
                    focusPolicy: Qt.TabFocus
                    Accessible.name: fileName

                    background: StateLayer {
                        hovered: entry.hovered
                        pressed: entry.pressed
                        focused: entry.visualFocus
                    }
                    contentItem: RowLayout {
                        spacing: 16

                        Icon {
                            name: entry.fileIsDir ? "folder" : "description"
                            size: 20
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: entry.fileName
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                        }
                    }

                    onClicked: {
                        if (fileIsDir)
                            content.folderOpened(fileUrl)
                        else
                            content.fileNameEdited(fileName)
                    }
                    onDoubleClicked: if (!fileIsDir) content.chooseRequested()
                }

                BodyText {
                    anchors.centerIn: parent
                    visible: list.count === 0 && content.entries.status === FolderListModel.Ready
                    text: "Nothing to show in this folder."
                }
            }
        }

        OutlinedField {
            objectName: "fileNameField"
            focus: true
            Layout.fillWidth: true
            label: "File name"
            text: content.fileName
            onTextEdited: (text) => content.fileNameEdited(text)
            onAccepted: content.chooseRequested()
        }
    }
}
