import QtQuick
import QtQuick.Layouts
import Kelvaro

// The identity documents with their review state, the types still to send, the
// upload of a new one (type, picture, optional note) and the bank account form.
// Embedded in the locked area's pending view it leaves out its opening note.
ColumnLayout {
    id: root
    objectName: "kycDocumentsSection"
    property bool embedded: false
    readonly property alias view: kyc
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 12

    function upload() {
        if (kyc.uploading)
            return
        const life = root.life
        Sheets.showOptionsSheet(root, kyc.types, OnboardingTexts.documentType).then(type => {
            if (!life.alive || type === undefined || type === null)
                return
            const path = ImagePicker.pickSingleImage(root)
            if (!life.alive || path === "")
                return
            Sheets.showAppSheet(root, noteContent, { title: OnboardingTexts.noteTitle }).then(note => {
                if (!life.alive)
                    return
                kyc.upload(type, path, typeof note === "string" ? note : "").then(() => {
                    if (life.alive)
                        Toast.success(root, OnboardingTexts.documentSent)
                }, error => {
                    if (life.alive)
                        Toast.error(root, error)
                })
            })
        })
    }

    function remove(doc) {
        const life = root.life
        Sheets.showConfirmSheet(root, OnboardingTexts.deleteDocumentTitle, {
            message: OnboardingTexts.deleteDocumentMessage(doc.typeLabel),
            confirmLabel: OnboardingTexts.deleteLabel,
            destructive: true,
            icon: "delete"
        }).then(confirmed => {
            if (!confirmed || !life.alive)
                return
            kyc.remove(doc.id).then(() => { if (life.alive) Toast.success(root, OnboardingTexts.documentDeleted) },
                                    error => { if (life.alive) Toast.error(root, error) })
        })
    }

    KycSectionView { id: kyc }

    Component {
        id: noteContent
        KycNoteContent {}
    }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 96
        visible: kyc.status === "loading"
        Spinner {
            objectName: "kycLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
        }
    }
    ErrorView {
        objectName: "kycError"
        Layout.fillWidth: true
        visible: kyc.status === "error"
        compact: true
        error: kyc.error
        retryCallback: () => kyc.retry()
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: kyc.status === "ready"
        spacing: 12
        NoteBox {
            objectName: "kycNote"
            Layout.fillWidth: true
            visible: !root.embedded
            text: OnboardingTexts.kycNote
        }
        AppText {
            objectName: "kycEmpty"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            visible: kyc.documents.length === 0
            text: OnboardingTexts.noDocuments
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
        }
        Repeater {
            model: kyc.documents
            delegate: SoftCard {
                id: tile
                required property var modelData
                objectName: "documentTile"
                Layout.fillWidth: true
                padding: 12
                shadow: true
                RowLayout {
                    spacing: 12
                    AppImage {
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 56
                        Layout.alignment: Qt.AlignTop
                        image: tile.modelData.image
                        url: tile.modelData.url
                        radius: 12
                        fallbackIcon: "description"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        AppText {
                            objectName: "documentTileType"
                            Layout.fillWidth: true
                            text: tile.modelData.typeLabel
                            textStyle: "bodyMedium"
                            weight: 700
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            BadgeChip {
                                objectName: "documentTileStatus"
                                small: true
                                label: tile.modelData.statusLabel
                                tone: tile.modelData.tone
                            }
                            AppText {
                                visible: text !== ""
                                text: tile.modelData.date
                                textStyle: "bodySmall"
                                color: Theme.onSurfaceVariant
                            }
                        }
                        AppText {
                            objectName: "documentTileNote"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: tile.modelData.note
                            textStyle: "bodySmall"
                            color: tile.modelData.noteIsError ? Theme.error : Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                    IconButton {
                        objectName: "documentTileDelete"
                        Layout.alignment: Qt.AlignTop
                        visible: tile.modelData.canDelete
                        icon: "delete_outline"
                        color: Theme.error
                        tooltip: OnboardingTexts.deleteLabel
                        onClicked: root.remove(tile.modelData)
                    }
                }
            }
        }
        AppText {
            objectName: "kycMissing"
            Layout.fillWidth: true
            visible: text !== ""
            text: kyc.missingLine
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        PrimaryButton {
            objectName: "kycUpload"
            Layout.fillWidth: true
            label: OnboardingTexts.sendDocument
            icon: "add_photo_alternate"
            loading: kyc.uploading
            onClicked: root.upload()
        }
        BankForm {
            Layout.fillWidth: true
            Layout.topMargin: 4
            section: kyc
            problems: kyc.ibanProblems
        }
    }
}
