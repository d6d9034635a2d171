import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kelvaro

// The one text input of every form. Its kind fixes the input hints, the digit rule
// applied as the user types (the caret stays where the edit put it) and the direction:
// every kind but plain text is written left to right. Passwords are masked behind a
// show/hide toggle. The field validates itself after each edit of the user; the
// server's field error (errorText) shows when the validator has nothing to say.
FocusScope {
    id: root
    objectName: "persianTextField"
    property int kind: FieldKind.Text
    property string text: ""
    property string label
    property string hint
    property string helperText
    property string errorText
    property string prefixIcon
    property var validator: null
    property Item suffix: null
    // "next" moves the focus on at Enter, "done" only submits.
    property string textInputAction: "next"
    property bool autofocus: false
    property int maxLines: 1
    property int maxLength: -1
    // A multi-line field whose Ctrl+Enter submits (Enter alone still starts a new line).
    property bool ctrlEnterSubmits: false
    property bool obscured: true
    property string validationMessage: ""
    readonly property bool isPassword: kind === FieldKind.Password
    readonly property bool multiLine: !isPassword && kind === FieldKind.Text && maxLines > 1
    readonly property bool leftToRight: FieldTools.leftToRight(kind)
    readonly property Item editor: multiLine ? area : field
    readonly property string shownError: validationMessage !== "" ? validationMessage : errorText
    readonly property bool hasError: shownError !== ""
    readonly property bool floated: editor.activeFocus || text !== ""
    signal edited(string text)
    signal submitted(string text)

    // Runs the validator (a form asks every field before sending); true when it passed.
    function validate() {
        validationMessage = typeof validator === "function" ? (validator(text) || "") : ""
        return validationMessage === ""
    }
    function userEdited(value) {
        root.text = value
        validate()
        edited(value)
    }
    function submit() {
        submitted(text)
        if (textInputAction === "next") {
            const next = editor.nextItemInFocusChain(true)
            if (next && next !== editor)
                next.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    onTextChanged: if (editor.text !== text) editor.text = text
    onSuffixChanged: if (suffix) {
        suffix.parent = suffixSlot
        suffix.anchors.centerIn = suffixSlot
    }
    Component.onCompleted: {
        editor.text = text
        if (autofocus)
            editor.forceActiveFocus()
    }

    implicitWidth: 280
    implicitHeight: column.implicitHeight
    activeFocusOnTab: false

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        Item {
            id: box
            objectName: "fieldBox"
            Layout.fillWidth: true
            Layout.preferredHeight: root.multiLine
                                    ? Math.max(56, Math.min(area.contentHeight, area.lineHeightPx * root.maxLines) + 36)
                                    : 56
            opacity: root.enabled ? 1 : 0.55

            Rectangle {
                objectName: "fieldFrame"
                anchors.fill: parent
                radius: 14
                color: Theme.inputFill
                border.width: root.editor.activeFocus ? 1.6 : 1
                border.color: root.hasError ? Theme.error : root.editor.activeFocus ? Theme.primary : Theme.outline
                Behavior on border.color { ColorAnimation { duration: 150 } }
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8

                AppIcon {
                    visible: root.prefixIcon !== ""
                    name: root.prefixIcon
                    size: 22
                    color: Theme.onSurfaceVariant
                }
                Item {
                    id: editorSlot
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    T.TextField {
                        id: field
                        objectName: "fieldEditor"
                        visible: !root.multiLine
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.topMargin: root.label !== "" ? 18 : 0
                        anchors.bottomMargin: root.label !== "" ? 4 : 0
                        LayoutMirroring.enabled: root.leftToRight ? false : undefined
                        font: Theme.font("bodyLarge")
                        color: Theme.onSurface
                        selectionColor: AppColors.alpha(Theme.primary, 0.3)
                        selectedTextColor: Theme.onSurface
                        verticalAlignment: TextInput.AlignVCenter
                        // The start side by layout (mirrored right to left), also while the
                        // field is empty: then the cursor would follow the keyboard's direction.
                        horizontalAlignment: TextInput.AlignLeft
                        echoMode: root.isPassword && root.obscured ? TextInput.Password : TextInput.Normal
                        passwordCharacter: "•"
                        inputMethodHints: FieldTools.inputHints(root.kind)
                        maximumLength: root.maxLength > 0 ? root.maxLength : 32767
                        validator: FieldInputValidator { kind: root.kind }
                        enabled: root.enabled
                        focus: !root.multiLine
                        background: null
                        padding: 0
                        onTextEdited: root.userEdited(text)
                        onAccepted: root.submit()
                        Accessible.name: root.label !== "" ? root.label : root.hint
                    }

                    Flickable {
                        id: areaFlick
                        visible: root.multiLine
                        anchors.fill: parent
                        anchors.topMargin: root.label !== "" ? 24 : 8
                        anchors.bottomMargin: 8
                        contentHeight: area.contentHeight
                        clip: true
                        flickableDirection: Flickable.VerticalFlick
                        T.TextArea.flickable: T.TextArea {
                            id: area
                            objectName: "fieldArea"
                            readonly property real lineHeightPx: Math.ceil(fontMetrics.height)
                            font: Theme.font("bodyLarge")
                            color: Theme.onSurface
                            selectionColor: AppColors.alpha(Theme.primary, 0.3)
                            wrapMode: TextEdit.Wrap
                            enabled: root.enabled
                            focus: root.multiLine
                            background: null
                            padding: 0
                            onTextChanged: if (activeFocus && root.text !== text) root.userEdited(text)
                            Keys.onPressed: event => {
                                // Tab moves on as in every other field; it never writes a tab.
                                if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                                    const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
                                    const next = area.nextItemInFocusChain(forward)
                                    if (next && next !== area)
                                        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                                    event.accepted = true
                                    return
                                }
                                if (root.ctrlEnterSubmits && (event.modifiers & Qt.ControlModifier)
                                        && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                                    event.accepted = true
                                    root.submitted(root.text)
                                    return
                                }
                                if (root.maxLength > 0 && text.length >= root.maxLength && event.text !== ""
                                        && event.key !== Qt.Key_Backspace && event.key !== Qt.Key_Delete)
                                    event.accepted = true
                            }
                            FontMetrics { id: fontMetrics; font: area.font }
                        }
                    }

                    // The hint, written in the field's direction.
                    AppText {
                        anchors.fill: root.multiLine ? areaFlick : field
                        LayoutMirroring.enabled: root.leftToRight ? false : undefined
                        visible: root.text === "" && root.hint !== "" && (root.floated || root.label === "")
                        text: root.hint
                        textStyle: "bodyMedium"
                        tight: true
                        color: Theme.onSurfaceVariant
                        verticalAlignment: root.multiLine ? Text.AlignTop : Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                    }

                    // The label: inside the field when it is empty and unfocused, else small
                    // above the text.
                    AppText {
                        id: labelText
                        objectName: "fieldLabel"
                        visible: root.label !== ""
                        anchors.left: parent.left
                        text: root.label
                        textStyle: "bodyMedium"
                        tight: true
                        size: root.floated ? 12 : 13.5
                        y: root.floated ? 7 : (root.multiLine ? 18 : (parent.height - height) / 2)
                        color: root.hasError ? Theme.error : root.editor.activeFocus ? Theme.primary : Theme.onSurfaceVariant
                        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                    }
                }

                Item {
                    id: suffixSlot
                    visible: !root.isPassword && root.suffix !== null
                    Layout.preferredWidth: root.suffix ? root.suffix.implicitWidth : 0
                    Layout.fillHeight: true
                }
                IconButton {
                    objectName: "passwordToggle"
                    visible: root.isPassword
                    icon: root.obscured ? "visibility" : "visibility_off"
                    tooltip: root.obscured ? WidgetTexts.showPassword : WidgetTexts.hidePassword
                    color: Theme.onSurfaceVariant
                    onClicked: root.obscured = !root.obscured
                }
            }

            MouseArea {
                anchors.fill: parent
                z: -1
                onPressed: root.editor.forceActiveFocus()
            }
        }

        AppText {
            objectName: "fieldError"
            visible: root.hasError
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            text: root.shownError
            textStyle: "labelSmall"
            color: Theme.error
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "fieldHelper"
            visible: !root.hasError && root.helperText !== ""
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            text: root.helperText
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
        }
    }
}
