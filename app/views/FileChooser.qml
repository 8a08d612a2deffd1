pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import CorvantaApi

// What the save and open dialogs share: the desktop's own file dialog where it offers one, else
// the app's, both starting in the folder of the last file saved or opened (the user's documents
// at first). When saving, a typed name gets `defaultSuffix` when it has none and an existing file
// is replaced only once the user said so; when opening, only an existing file is chosen.
// `fileChosen` reports the file.
Item {
    id: root

    property bool saving
    property string title
    property var nameFilters: []
    property string defaultSuffix
    property string suggestedName
    /** True while any of its dialogs is showing. */
    readonly property bool showing: picker.visible || replaceDialog.visible || desktopDialog.visible

    signal fileChosen(url file)

    function open() {
        const folder = SaveLocations.startFolder()
        if (SaveLocations.nativeDialog) {
            desktopDialog.currentFolder = folder
            if (saving)
                desktopDialog.selectedFile = SaveLocations.fileFor(folder, suggestedName, "")
            desktopDialog.open()
        } else {
            picker.start(folder, suggestedName)
        }
    }

    function close() {
        picker.close()
        replaceDialog.close()
        desktopDialog.close()
    }

    // The desktop's dialog asked about the file it returned, not about the one its suffix makes.
    function take(file, askedAbout) {
        if (saving && SaveLocations.exists(file) && file.toString() !== askedAbout.toString())
            replaceDialog.ask(file)
        else
            finish(file)
    }

    function finish(file) {
        picker.close()
        SaveLocations.remember(file)
        root.fileChosen(file)
    }

    FileDialog {
        id: desktopDialog
        title: root.title
        fileMode: root.saving ? FileDialog.SaveFile : FileDialog.OpenFile
        nameFilters: root.nameFilters
        // Not given its suffix: Qt would add it after the desktop asked about the name without it.
        parentWindow: root.Window.window
        onAccepted: root.take(root.saving ? SaveLocations.withSuffix(selectedFile, root.defaultSuffix) : selectedFile,
                              selectedFile)
    }

    FilePickerDialog {
        id: picker
        objectName: "filePicker"
        saving: root.saving
        title: root.title
        nameFilters: root.nameFilters
        defaultSuffix: root.defaultSuffix
        onChosen: (file) => root.take(file, "")
    }

    ReplaceFileDialog {
        id: replaceDialog
        objectName: "replaceDialog"
        onConfirmed: root.finish(file)
        onRejected: if (picker.visible) picker.focusName()
    }
}
