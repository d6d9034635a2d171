import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer's address book: one card per saved address with edit, delete after
// confirmation and, for every address but the default one, making it the default.
AppScaffold {
    id: root
    objectName: "addressesScreen"
    title: AddressTexts.bookTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    readonly property string presentation: book.loading ? "skeleton"
        : book.failed ? "error" : book.items.length === 0 ? "empty" : "items"

    function addNew() {
        Router.push("/c/account/addresses/new")
    }
    function remove(address) {
        const life = root.life
        Sheets.showConfirmSheet(root, AddressTexts.removeQuestion, {
            message: address.fullText,
            confirmLabel: AddressTexts.remove,
            destructive: true,
            icon: "delete_outline"
        }).then(confirmed => {
            if (!confirmed || !life.alive)
                return
            book.remove(address.id).then(() => { if (life.alive) Toast.success(root, AddressTexts.removed) },
                                         error => { if (life.alive) Toast.error(root, error) })
        })
    }
    function makeDefault(address) {
        const life = root.life
        book.setDefault(address.id).then(() => {}, error => { if (life.alive) Toast.error(root, error) })
    }

    AddressBook { id: book }

    Item {
        SkeletonList {
            objectName: "addressesSkeleton"
            anchors.fill: parent
            visible: root.presentation === "skeleton"
            rowCount: 4
            thumbnailSize: 40
            padding: 20
        }
        ErrorView {
            objectName: "addressesError"
            anchors.fill: parent
            visible: root.presentation === "error"
            error: book.error
            retryCallback: () => book.retry()
        }
        EmptyState {
            objectName: "addressesEmpty"
            anchors.fill: parent
            visible: root.presentation === "empty"
            icon: "place"
            title: AddressTexts.emptyTitle
            message: AddressTexts.emptyMessage
            actionLabel: AddressTexts.addAddress
            actionCallback: () => root.addNew()
        }
        ScrollPage {
            id: page
            objectName: "addressesList"
            anchors.fill: parent
            visible: root.presentation === "items"
            topPadding: 12
            bottomPadding: 96
            refreshable: true
            onRefresh: {
                refreshing = true
                const life = root.life
                book.refresh().then(() => {}, () => {}).then(() => { if (life.alive) page.refreshing = false })
            }
            ColumnLayout {
                spacing: 12
                Repeater {
                    model: book.items
                    delegate: AddressCard {}
                }
            }
        }
        // The floating "new address" button, above the list's end (the list leaves room for it).
        PrimaryButton {
            objectName: "addressAdd"
            // At the row's end: the left in right-to-left.
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            z: 2
            visible: root.presentation === "items"
            expand: false
            buttonHeight: 52
            label: AddressTexts.newAddress
            icon: "add_location"
            onClicked: root.addNew()
        }
    }

    component AddressCard: SoftCard {
        id: card
        objectName: "addressCard"
        required property var modelData
        Layout.fillWidth: true
        shadow: true
        ColumnLayout {
            spacing: 8
            RowLayout {
                spacing: 8
                AppIcon {
                    name: "location_on"
                    color: Theme.primary
                    size: 22
                }
                AppText {
                    objectName: "addressTitle"
                    Layout.fillWidth: true
                    text: card.modelData.title
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                BadgeChip {
                    objectName: "addressDefaultBadge"
                    visible: card.modelData.isDefault
                    label: AddressTexts.defaultBadge
                    tone: BadgeTone.Success
                    small: true
                }
            }
            AppText {
                objectName: "addressFullText"
                Layout.fillWidth: true
                text: card.modelData.fullText
                wrapMode: Text.Wrap
                lineHeight: 1.7
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "addressReceiver"
                Layout.fillWidth: true
                text: card.modelData.receiverLine
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
            }
            RowLayout {
                spacing: 4
                TextButton {
                    objectName: "addressEdit"
                    label: AddressTexts.edit
                    icon: "edit"
                    compact: true
                    onClicked: Router.push(Routes.addressEditPath(card.modelData.id))
                }
                TextButton {
                    objectName: "addressRemove"
                    label: AddressTexts.remove
                    icon: "delete_outline"
                    color: Theme.error
                    compact: true
                    onClicked: root.remove(card.modelData)
                }
                Item { Layout.fillWidth: true }
                TextButton {
                    objectName: "addressMakeDefault"
                    visible: !card.modelData.isDefault
                    label: AddressTexts.makeDefault
                    compact: true
                    onClicked: root.makeDefault(card.modelData)
                }
            }
        }
    }
}
