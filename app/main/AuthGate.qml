import QtQuick
import CorvantaApi

// The root page: shows whichever page the gate routes to (sign-in, waiting, confirmation, home).
FocusScope {
    id: gate

    required property AuthGateState state

    focus: true

    readonly property var pages: ({
        signedOut: "qrc:/CorvantaApi/screens/LoginScreen.qml",
        waiting: "qrc:/CorvantaApi/main/WaitingPage.qml",
        confirm: "qrc:/CorvantaApi/main/ConfirmEmailScreen.qml",
        home: "qrc:/CorvantaApi/screens/HomeScreen.qml"
    })

    // Each page gets its view-model once, when it is built: the next route brings a new page.
    function show() {
        const page = gate.state.page
        loader.setSource(gate.pages[gate.state.route], page ? { state: page } : {})
    }

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        // The page's own first field (the e-mail on sign-in) takes the keyboard.
        onLoaded: item.focus = true
    }

    Connections {
        target: gate.state
        function onPageChanged() { gate.show() }
    }

    Component.onCompleted: show()
}
