import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kelvaro

// The text field of the seller catalogue's forms. It shows the text its owner hands in
// (value) and reports every edit of the user (edited) without keeping anything itself.
// While it has the keyboard focus the user's typing wins: a new value from outside is
// taken only while the field has no focus, and when the focus leaves (the caret then
// goes to the end). A formatter (text, caret) -> {text, caret} may rewrite each edit
// before it is reported. Items declared inside it stand at its end, after the suffix.
FocusScope {
    id: root
    property string value
    property string label
    property string helperText
    property string errorText
    // 1 for one line; more makes it a text area that grows up to that many lines.
    property int maximumLines: 1
    property int minimumLines: 1
    // Typing stops at the limit; no counter is shown. 0 for none.
    property int maximumLength: 0
    // Codes, numbers and addresses: written and aligned left to right.
    property bool ltr: false
    property string suffix
    property bool dense: false
    property int inputMethodHints: Qt.ImhNone
    property var formatter: null
    // Enter in a one-line field moves the focus on to the next field.
    property bool enterMovesOn: true
    default property alias trailing: trailingRow.data
    readonly property bool multiLine: maximumLines > 1
    readonly property Item editor: multiLine ? area : field
    readonly property string text: editor.text
    readonly property bool hasError: errorText !== ""
    readonly property bool floated: editor.activeFocus || editor.text !== ""
    signal edited(string text)
    signal accepted()

    // Takes the owner's value unless the user is typing in the field.
    function takeValue() {
        if (editor.activeFocus || editor.text === value)
            return
        editor.text = value
        editor.cursorPosition = editor.length
    }
    function userEdited(edited) {
        let shown = edited
        if (typeof formatter === "function") {
            const out = formatter(edited, editor.cursorPosition)
            if (out.text !== edited) {
                editor.text = out.text
                editor.cursorPosition = Math.max(0, Math.min(out.caret, editor.length))
            } else if (out.caret !== editor.cursorPosition) {
                editor.cursorPosition = Math.max(0, Math.min(out.caret, editor.length))
            }
            shown = out.text
        }
        root.edited(shown)
    }
    function moveFocus(forward) {
        const next = editor.nextItemInFocusChain(forward)
        if (next && next !== editor)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    onValueChanged: takeValue()
    Component.onCompleted: {
        editor.text = value
        editor.cursorPosition = editor.length
    }

    implicitWidth: 280
    implicitHeight: column.implicitHeight
    Layout.fillWidth: true
    activeFocusOnTab: false
    opacity: enabled ? 1 : 0.55

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        Item {
            id: box
            objectName: "spFieldBox"
            readonly property real singleHeight: root.dense ? 52 : 56
            readonly property real linePx: Math.ceil(metrics.height)
            readonly property real chrome: root.label !== "" ? (root.dense ? 30 : 34) : 16
            Layout.fillWidth: true
            Layout.preferredHeight: !root.multiLine
                                    ? singleHeight
                                    : Math.max(singleHeight,
                                               Math.min(Math.max(area.contentHeight, linePx * root.minimumLines),
                                                        linePx * root.maximumLines) + chrome)
            FontMetrics { id: metrics; font: Theme.font("bodyLarge") }

            Rectangle {
                objectName: "spFieldFrame"
                anchors.fill: parent
                radius: 14
                color: Theme.inputFill
                border.width: root.editor.activeFocus ? 1.6 : 1
                border.color: root.hasError ? Theme.error : root.editor.activeFocus ? Theme.primary : Theme.outline
                Behavior on border.color { ColorAnimation { duration: 150 } }
            }
            FocusRing {
                shown: root.editor.activeFocus
                       && (root.editor.focusReason === Qt.TabFocusReason
                           || root.editor.focusReason === Qt.BacktabFocusReason)
                offset: 2
                radius: 16
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8

                Item {
                    id: editorSlot
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    T.TextField {
                        id: field
                        objectName: "spFieldEditor"
                        visible: !root.multiLine
                        anchors.fill: parent
                        anchors.topMargin: root.label !== "" ? 18 : 0
                        anchors.bottomMargin: root.label !== "" ? (root.dense ? 2 : 4) : 0
                        LayoutMirroring.enabled: root.ltr ? false : undefined
                        font: Theme.font("bodyLarge")
                        color: Theme.onSurface
                        selectionColor: AppColors.alpha(Theme.primary, 0.3)
                        selectedTextColor: Theme.onSurface
                        verticalAlignment: TextInput.AlignVCenter
                        horizontalAlignment: TextInput.AlignLeft
                        inputMethodHints: root.inputMethodHints
                        maximumLength: root.maximumLength > 0 ? root.maximumLength : 32767
                        enabled: root.enabled
                        focus: !root.multiLine
                        activeFocusOnTab: !root.multiLine
                        background: null
                        padding: 0
                        onTextEdited: root.userEdited(text)
                        onAccepted: {
                            root.accepted()
                            if (root.enterMovesOn)
                                root.moveFocus(true)
                        }
                        onActiveFocusChanged: if (!activeFocus) root.takeValue()
                        Accessible.name: root.label
                    }

                    Flickable {
                        id: areaFlick
                        visible: root.multiLine
                        anchors.fill: parent
                        anchors.topMargin: root.label !== "" ? (root.dense ? 20 : 24) : 8
                        anchors.bottomMargin: 8
                        contentHeight: area.contentHeight
                        clip: true
                        flickableDirection: Flickable.VerticalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        T.TextArea.flickable: T.TextArea {
                            id: area
                            objectName: "spFieldArea"
                            LayoutMirroring.enabled: root.ltr ? false : undefined
                            font: Theme.font("bodyLarge")
                            color: Theme.onSurface
                            selectionColor: AppColors.alpha(Theme.primary, 0.3)
                            selectedTextColor: Theme.onSurface
                            horizontalAlignment: TextEdit.AlignLeft
                            wrapMode: TextEdit.Wrap
                            inputMethodHints: root.inputMethodHints
                            enabled: root.enabled
                            focus: root.multiLine
                            activeFocusOnTab: root.multiLine
                            background: null
                            padding: 0
                            Accessible.name: root.label
                            onTextChanged: {
                                if (!activeFocus)
                                    return
                                // A paste past the limit keeps its first characters.
                                if (root.maximumLength > 0 && length > root.maximumLength) {
                                    remove(root.maximumLength, length)
                                    return
                                }
                                root.userEdited(text)
                            }
                            onActiveFocusChanged: if (!activeFocus) root.takeValue()
                            Keys.onPressed: event => {
                                // Tab moves on as in every other field; it never writes a tab.
                                if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                                    root.moveFocus(event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier))
                                    event.accepted = true
                                    return
                                }
                                if (root.maximumLength > 0 && length >= root.maximumLength && event.text !== ""
                                        && selectedText === ""
                                        && event.key !== Qt.Key_Backspace && event.key !== Qt.Key_Delete)
                                    event.accepted = true
                            }
                        }
                    }

                    // The label: inside the field while it is empty and unfocused, else
                    // small above the text.
                    AppText {
                        objectName: "spFieldLabel"
                        visible: root.label !== ""
                        anchors.left: parent.left
                        anchors.right: parent.right
                        text: root.label
                        textStyle: "bodyMedium"
                        tight: true
                        size: root.floated ? 12 : 13.5
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        y: root.floated ? (root.dense ? 4 : 7)
                                        : (root.multiLine ? (root.dense ? 14 : 18) : (parent.height - height) / 2)
                        color: root.hasError ? Theme.error : root.editor.activeFocus ? Theme.primary : Theme.onSurfaceVariant
                        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                    }
                }

                AppText {
                    objectName: "spFieldSuffix"
                    visible: root.suffix !== ""
                    Layout.alignment: Qt.AlignVCenter
                    Layout.topMargin: root.label !== "" ? 10 : 0
                    text: root.suffix
                    textStyle: "bodyMedium"
                    color: Theme.onSurfaceVariant
                }
                Row {
                    id: trailingRow
                    visible: children.length > 0
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 4
                }
            }

            MouseArea {
                anchors.fill: parent
                z: -1
                cursorShape: Qt.IBeamCursor
                onPressed: root.editor.forceActiveFocus(Qt.MouseFocusReason)
            }
        }

        AppText {
            objectName: "spFieldError"
            visible: root.hasError
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            text: root.errorText
            textStyle: "bodySmall"
            color: Theme.error
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        AppText {
            objectName: "spFieldHelper"
            visible: !root.hasError && root.helperText !== ""
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            text: root.helperText
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
    }
}
