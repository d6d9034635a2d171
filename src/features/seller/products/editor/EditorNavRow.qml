import QtQuick
import QtQuick.Layouts
import Kelvaro

// The row under a step: back to the previous step (a text button with its label) at
// the start, and on to the next one (a tonal button "بعدی: " and its label, the arrow
// after it) at the end. A side without a step is empty.
RowLayout {
    id: nav
    objectName: "editorNavRow"
    // {name, label}, or an empty map at either end of the steps.
    property var previous: ({})
    property var next: ({})
    signal go(string name)
    spacing: 8

    TextButton {
        objectName: "editorNavPrevious"
        visible: nav.previous.name !== undefined
        icon: "arrow_back"
        label: nav.previous.label || ""
        onClicked: nav.go(nav.previous.name)
    }
    Item { Layout.fillWidth: true }
    PrimaryButton {
        objectName: "editorNavNext"
        visible: nav.next.name !== undefined
        expand: false
        buttonHeight: 44
        labelSize: 14
        gradient: false
        color: Theme.primaryContainer
        foregroundColor: Theme.onPrimaryContainer
        icon: "arrow_forward"
        iconAtEnd: true
        label: EditorScreenTexts.nextPrefix + (nav.next.label || "")
        onClicked: nav.go(nav.next.name)
    }
}
