pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CorvantaApi

// A page body that scrolls vertically: one column centred across the width, at most `maxWidth`
// wide. Children are laid out by a ColumnLayout (use Layout.fillWidth on wide ones). The control
// that takes keyboard focus inside it is scrolled into view.
Flickable {
    id: root

    property real maxWidth: Theme.contentMaxWidth
    property real padding: Theme.pagePadding
    property real topPadding: padding
    property bool centreVertically
    property alias spacing: column.spacing
    default property alias content: column.data

    /** Scrolls to a content position (clamped to the content), animated. */
    function scrollTo(contentY) {
        scrollAnimation.to = Math.max(0, Math.min(contentY, contentHeight - height))
        scrollAnimation.restart()
    }

    function topOf(item) {
        return item.mapToItem(contentItem, 0, 0).y
    }

    /** Where the view would have to be for the item to be seen whole; the current position when it is. */
    function contentYShowing(item) {
        const top = topOf(item)
        if (top < contentY)
            return Math.max(0, top - Theme.gap)
        if (top + item.height > contentY + height)
            return Math.max(0, Math.min(top, top + item.height - height + Theme.gap, contentHeight - height))
        return contentY
    }

    /** Scrolls just far enough, animated, for the item to be seen whole. */
    function reveal(item) {
        scrollTo(contentYShowing(item))
    }

    function revealFocused() {
        const item = root.Window.activeFocusItem
        for (let parent = item; parent; parent = parent.parent) {
            if (parent === contentItem) {
                scrollAnimation.stop()
                contentY = contentYShowing(item)
                return
            }
        }
    }

    contentWidth: width
    contentHeight: column.implicitHeight + topPadding + padding
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    NumberAnimation {
        id: scrollAnimation
        target: root
        property: "contentY"
        duration: 350
        easing.type: Easing.OutCubic
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.revealFocused() }
    }

    ColumnLayout {
        id: column
        width: Math.max(0, Math.min(root.maxWidth, root.width - 2 * root.padding))
        x: (root.width - width) / 2
        y: root.centreVertically ? Math.max(root.topPadding, (root.height - implicitHeight) / 2) : root.topPadding
        spacing: Theme.gap
    }
}
