import QtQuick
import QtQuick.Controls
import Kelvaro

// The drop-down of every form, drawn as the text fields are: the same box, frame and
// focus colours, its label inside the box (small above the choice once there is one)
// and, while nothing is chosen, the hint in its place. The list that opens marks the
// chosen entry with a tint and a check, its text in the page's text colour, so that it
// reads in both themes. A ComboBox underneath: model, textRole, valueRole,
// currentIndex, displayText and activated(index) as usual; Tab reaches it, Space or
// Enter opens it, the arrows move through the entries and Esc closes the list.
ComboBox {
    id: control
    objectName: "selectField"
    // Inside the box: the field's name.
    property string label
    // Shown while nothing is chosen; the label when not given.
    property string hint
    property bool hasError: false
    readonly property bool chosen: currentIndex >= 0 && displayText !== ""
    readonly property string shownHint: hint !== "" ? hint : label

    implicitHeight: 56
    topInset: 0
    bottomInset: 0
    leftPadding: 14 + (mirrored ? 32 : 0)
    rightPadding: 14 + (mirrored ? 0 : 32)
    topPadding: 0
    bottomPadding: 0
    font: Theme.font("bodyLarge")
    opacity: enabled ? 1 : 0.55

    background: Rectangle {
        objectName: "selectFieldFrame"
        implicitWidth: 200
        implicitHeight: 56
        radius: 14
        color: Theme.inputFill
        border.width: control.activeFocus || control.popup.visible ? 1.6 : 1
        border.color: control.hasError ? Theme.error
                    : control.activeFocus || control.popup.visible ? Theme.primary : Theme.outline
        Behavior on border.color { ColorAnimation { duration: 150 } }
        StateLayer {
            radius: 14
            tint: Theme.onSurface
            hovered: control.hovered && control.enabled
        }
    }

    contentItem: Column {
        objectName: "selectFieldContent"
        spacing: 0
        topPadding: (control.height - implicitHeight) / 2
        AppText {
            objectName: "selectFieldLabel"
            width: parent.width
            // Above the choice, or above the hint; alone, the label stands in the hint's place.
            visible: control.label !== "" && (control.chosen || control.hint !== "")
            text: control.label
            textStyle: "labelSmall"
            color: control.hasError ? Theme.error : control.activeFocus ? Theme.primary : Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }
        AppText {
            objectName: "selectFieldText"
            width: parent.width
            text: control.chosen ? control.displayText : control.shownHint
            textStyle: "bodyLarge"
            color: control.chosen ? Theme.onSurface : Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    indicator: AppIcon {
        x: control.mirrored ? 10 : control.width - width - 10
        y: (control.height - height) / 2
        name: control.popup.visible ? "arrow_drop_up" : "arrow_drop_down"
        size: 24
        color: Theme.onSurfaceVariant
    }

    delegate: ItemDelegate {
        id: entry
        objectName: "selectFieldEntry"
        required property int index
        readonly property bool current: control.currentIndex === index
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 44
        leftPadding: 12
        rightPadding: 12
        highlighted: control.highlightedIndex === index
        hoverEnabled: true
        contentItem: Row {
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "check"
                size: 18
                color: Theme.primary
                opacity: entry.current ? 1 : 0
            }
            AppText {
                objectName: "selectFieldEntryText"
                anchors.verticalCenter: parent.verticalCenter
                width: entry.availableWidth - 26
                text: control.textAt(entry.index)
                textStyle: "bodyLarge"
                weight: entry.current ? 700 : 400
                color: Theme.onSurface
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        background: Rectangle {
            radius: 8
            color: entry.current ? AppColors.alpha(Theme.primary, Theme.dark ? 0.22 : 0.12)
                 : entry.highlighted || entry.hovered ? AppColors.alpha(Theme.onSurface, 0.08) : "transparent"
        }
    }

    popup: Popup {
        objectName: "selectFieldPopup"
        y: control.height + 4
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
        padding: 6
        contentItem: ListView {
            // The list stands in the window's overlay, outside the page's mirroring.
            LayoutMirroring.enabled: control.mirrored
            LayoutMirroring.childrenInherit: true
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            radius: 12
            color: Theme.surface
            border.width: 1
            border.color: Theme.outlineVariant
        }
    }

    // The keyboard's focus gets the ring of every control.
    FocusRing {
        shown: control.visualFocus
        radius: 16
    }
}
