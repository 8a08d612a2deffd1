import QtQuick
import QtQuick.Controls

// The window's page stack. The Navigator drives it through these functions.
StackView {
    id: stack

    function pushPage(url, properties) {
        return stack.push(url, properties)
    }

    function closePage(page) {
        const index = page.StackView.index
        if (index <= 0)
            return
        stack.pop(stack.get(index - 1))
    }

    function popTop() {
        if (stack.depth > 1)
            stack.pop()
    }

    function popToRoot() {
        if (stack.depth > 1)
            stack.pop(null)
    }
}
