pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Qt.labs.folderlistmodel
import CorvantaApi

// The app's own file dialog, for desktops that offer none, drawn in the app's style. It shows a
// folder's subfolders and the files that match the filters: a folder opens on a click, a file
// gives its name. "Save" (or Enter) reports the file as `chosen`: the typed name in the shown
// folder, the suffix added when it has none. It stays open until its opener closes it, so that
// a file the user would not replace leaves the choice open. With `saving` false it opens a file
// instead: "Open" reports an existing file only.
Dialog {
    id: dialog

    property bool saving: true
    property var nameFilters: []
    property string defaultSuffix
    property url folder
    property string fileName

    signal chosen(url file)

    function start(startFolder, suggestedName) {
        folder = startFolder
        fileName = suggestedName
        open()
    }

    function focusName() {
        contentItem.forceActiveFocus()
    }

    function choose() {
        const file = SaveLocations.fileFor(folder, fileName, saving ? defaultSuffix : "")
        if (String(file) === "")
            return
        if (SaveLocations.isFolder(file)) {
            folder = file
            fileName = ""
        } else if (saving || SaveLocations.exists(file)) {
            dialog.chosen(file)
        }
    }

    // "CSV files (*.csv)" → "*.csv": the model takes the patterns alone.
    function patterns(filters) {
        let all = []
        for (const filter of filters) {
            const inParentheses = /\(([^)]*)\)/.exec(filter)
            all = all.concat((inParentheses ? inParentheses[1] : filter).split(" ").filter(p => p !== ""))
        }
        return all
    }

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(560, parent.width - 48)
    height: Math.min(640, parent.height - 48)
    padding: 24
    topPadding: 24
    bottomPadding: 0

    onOpened: focusName()

    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)

        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    header: null

    DialogBackKeys {
        dialog: dialog
    }

    FolderListModel {
        id: folderEntries
        folder: dialog.folder
        nameFilters: dialog.patterns(dialog.nameFilters)
        showDirsFirst: true
        showDotAndDotDot: false
        caseSensitive: false
    }

    contentItem: FilePickerContent {
        entries: folderEntries
        title: dialog.title
        folder: dialog.folder
        fileName: dialog.fileName
        onFolderOpened: (folder) => dialog.folder = folder
        onFileNameEdited: (name) => dialog.fileName = name
        onChooseRequested: dialog.choose()
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 36

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            TextButton {
                objectName: "cancelButton"
                text: "Cancel"
                onClicked: dialog.reject()
            }
            TextButton {
                objectName: "chooseButton"
                text: dialog.saving ? "Save" : "Open"
                enabled: dialog.fileName.trim() !== ""
                onClicked: dialog.choose()
            }
        }
    }
}
