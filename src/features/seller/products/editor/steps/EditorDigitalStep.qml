import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The digital files step: the switch that marks the product as digital and, while it
// is on, a card per file row, the running upload's name and progress, the upload
// button, the note with the upload limit and the files' error. The cards are kept by
// the row's uid, so that a removed row takes no typed text or focus from the rows
// after it.
ColumnLayout {
    id: step
    objectName: "editorDigitalStep"
    property var editor: null
    readonly property alias body: digitalBody
    readonly property var rowsByUid: {
        const map = {}
        for (const row of digitalBody.rows)
            map[row.uid] = row
        return map
    }
    spacing: 16

    EditorDigitalBody {
        id: digitalBody
        editor: step.editor
        onChanged: step.syncRows()
    }
    Component.onCompleted: syncRows()

    // Brings the list model of uids into the rows' order, moving, adding and removing
    // entries (never replacing them), so that the cards of kept rows stay.
    function syncRows() {
        const keys = digitalBody.rows.map(r => r.uid)
        const wanted = new Set(keys)
        for (let i = rowKeys.count - 1; i >= 0; --i)
            if (!wanted.has(rowKeys.get(i).key))
                rowKeys.remove(i)
        for (let i = 0; i < keys.length; ++i) {
            let at = -1
            for (let j = i; j < rowKeys.count; ++j)
                if (rowKeys.get(j).key === keys[i]) {
                    at = j
                    break
                }
            if (at < 0)
                rowKeys.insert(i, { key: keys[i] })
            else if (at !== i)
                rowKeys.move(at, i, 1)
        }
    }
    ListModel { id: rowKeys }

    // A card deleted from the keyboard hands the focus to the delete button of the card
    // now in its place (or of the one before it), else to the upload button.
    function removeRow(uid, card) {
        let focused = false
        for (let up = card.Window.activeFocusItem; up; up = up.parent)
            if (up === card) {
                focused = true
                break
            }
        const at = digitalBody.rows.findIndex(r => r.uid === uid)
        digitalBody.remove(uid)
        if (focused)
            step.focusAfterRemoval(at)
    }
    function focusAfterRemoval(at) {
        const count = cardRepeater.count
        const next = count > 0 ? cardRepeater.itemAt(Math.min(at, count - 1)) : null
        const target = next ? next.removeButton : uploadButton
        target.forceActiveFocus(Qt.TabFocusReason)
    }

    SettingsTile {
        id: digitalSwitchTile
        objectName: "digitalSwitch"
        Layout.fillWidth: true
        icon: "cloud_download"
        title: DigitalStepTexts.switchTitle
        subtitle: DigitalStepTexts.switchSubtitle
        chevron: false
        enabled: digitalBody.switchEnabled
        opacity: enabled ? 1 : 0.55
        onClicked: digitalBody.setDigital(!digitalBody.isDigital)
        trailing: AppSwitch {
            objectName: "digitalSwitchControl"
            // The tile takes the focus and the keys; the switch is not a stop of its own.
            focusPolicy: Qt.NoFocus
            enabled: digitalBody.switchEnabled
            checked: digitalBody.isDigital
            onToggled: {
                digitalBody.setDigital(checked)
                checked = Qt.binding(() => digitalBody.isDigital)
            }
        }
    }
    FieldErrorLine {
        objectName: "digitalSwitchError"
        Layout.topMargin: -12
        text: digitalBody.switchError
    }

    ColumnLayout {
        objectName: "digitalFiles"
        Layout.fillWidth: true
        visible: digitalBody.isDigital
        spacing: 12

        Repeater {
            id: cardRepeater
            model: rowKeys
            delegate: DigitalFileCard {
                id: fileCard
                required property string key
                body: digitalBody
                row: step.rowsByUid[key] || ({})
                onRemoveClicked: step.removeRow(key, fileCard)
            }
        }

        ColumnLayout {
            objectName: "digitalUploadLine"
            Layout.fillWidth: true
            visible: digitalBody.uploading
            spacing: 6
            AppText {
                objectName: "digitalUploadName"
                Layout.fillWidth: true
                text: digitalBody.uploadLine
                textStyle: "bodyMedium"
                color: Theme.onSurfaceVariant
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            ProgressBar {
                objectName: "digitalUploadProgress"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: digitalBody.progress
                indeterminate: digitalBody.uploading && digitalBody.progress <= 0
            }
        }

        SecondaryButton {
            id: uploadButton
            objectName: "digitalUpload"
            Layout.fillWidth: false
            buttonHeight: 48
            icon: "file_upload"
            label: DigitalStepTexts.upload
            enabled: !digitalBody.uploading
            onClicked: digitalBody.upload()
        }
        NoteBox {
            objectName: "digitalNote"
            Layout.fillWidth: true
            icon: "info_outline"
            text: digitalBody.note
        }
        FieldErrorLine {
            objectName: "digitalFilesError"
            text: digitalBody.filesError
        }
    }
}
