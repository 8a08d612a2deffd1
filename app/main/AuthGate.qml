pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import CorvantaApi

// The root page: shows whichever page the gate routes to (sign-in, waiting, confirmation, home).
FocusScope {
    id: root

    required property AuthGateState gate
    /** The page the gate shows. */
    readonly property Item page: loader.item as Item

    focus: true

    // Each page gets its view-model once, when it is built: the next route brings a new page.
    function show() {
        const page = root.gate.page
        loader.setSource(root.gate.pageUrl, page ? { state: page } : {})
    }

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        // The page's own first field (the e-mail on sign-in) takes the keyboard, also when the
        // control that had it went with the page before (a sign-out from its dialog).
        onLoaded: {
            item.focus = true
            if (root.StackView.status === StackView.Active)
                item.forceActiveFocus()
        }
    }

    Connections {
        target: root.gate
        function onPageChanged() { root.show() }
    }

    Component.onCompleted: show()
}
