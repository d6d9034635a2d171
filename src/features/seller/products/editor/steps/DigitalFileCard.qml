import QtQuick
import QtQuick.Layouts
import Kelvaro

// The card of one digital file row: the stored file's name and size (left to right,
// on one line) with the delete button, the display name and the download limit, and
// the row's file error. Every edit goes to the body at once, by the row's uid (the
// delete button asks the step, which keeps the keyboard on the cards); a row with any
// error is outlined in the error colour.
Rectangle {
    id: card
    objectName: "digitalFileCard"
    property var body: null
    // One row of EditorDigitalBody.rows.
    property var row: ({})
    readonly property string uid: row.uid || ""
    readonly property bool hasErrors: row.hasErrors === true
    readonly property Item removeButton: removeButton
    signal removeClicked()

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * column.anchors.margins
    radius: 16
    color: hasErrors ? Qt.tint(Theme.surface, AppColors.alpha(Theme.error, 0.06)) : Theme.surface
    border.width: hasErrors ? 1.5 : 1
    border.color: hasErrors ? AppColors.alpha(Theme.error, 0.5) : Theme.outline

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppIcon {
                name: "insert_drive_file"
                size: 22
                color: card.row.hasFile === true ? Theme.primary : Theme.onSurfaceVariant
            }
            AppText {
                objectName: "digitalFileLine"
                Layout.fillWidth: true
                // Left to right whatever the stored name's script; the size within it
                // reads as Persian does (its number before its unit).
                text: "\u200E" + (card.row.fileName || "") + DigitalStepTexts.separator
                      + "\u2067" + (card.row.sizeText || "") + "\u2069"
                textStyle: "bodyMedium"
                color: card.row.hasFile === true ? Theme.onSurface : Theme.onSurfaceVariant
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            IconButton {
                id: removeButton
                objectName: "digitalFileRemove"
                icon: "delete_outline"
                color: Theme.onSurfaceVariant
                tooltip: DigitalStepTexts.removeFile
                onClicked: card.removeClicked()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SpTextField {
                objectName: "digitalFileName"
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                Layout.alignment: Qt.AlignTop
                dense: true
                label: DigitalStepTexts.displayName
                value: card.row.name || ""
                errorText: card.row.nameError || ""
                onEdited: text => card.body.setName(card.uid, text)
            }
            SpIntField {
                objectName: "digitalFileLimit"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.alignment: Qt.AlignTop
                dense: true
                label: DigitalStepTexts.downloadLimit
                helperText: DigitalStepTexts.downloadLimitHelp
                value: card.row.downloadLimit === undefined ? null : card.row.downloadLimit
                errorText: card.row.limitError || ""
                onEdited: value => card.body.setDownloadLimit(card.uid, value)
            }
        }
        FieldErrorLine {
            objectName: "digitalFileError"
            Layout.topMargin: -4
            text: card.row.pathError || ""
        }
    }
}
