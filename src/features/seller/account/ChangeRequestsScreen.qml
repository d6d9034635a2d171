import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's change requests for locked identity and bank data
// ("/s/change-requests"): the note, the new-request button (waiting while a request is
// open or the list first loads) and the requests page by page; the owner cancels a
// pending one. The form opens in a sheet (Esc closes it).
//
// Keys: Tab reaches the button and each card's cancel; Enter presses them; the wheel
// and arrows scroll; F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "changeRequestsScreen"
    title: ShopSettingsTexts.requestsTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    ChangeRequestsState {
        id: requests
        objectName: "changeRequestsState"
        view: root
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: requests.refresh()
    }

    Component {
        id: formContent
        RequestFormContent {}
    }

    function openForm() {
        const life = root.life
        Sheets.showAppSheet(root, formContent, {
            title: ShopSettingsTexts.requestsTitle,
            objectName: "requestFormSheet",
            properties: { fields: requests.fields }
        }).then(made => {
            if (made && life.alive)
                requests.created()
        })
    }

    PagedListView {
        id: listView
        objectName: "changeRequestsList"
        anchors.fill: parent
        list: requests.model
        emptyIcon: "edit_note"
        emptyTitle: ShopSettingsTexts.noRequests
        readonly property real columnWidth: Math.min(width - 32, 760)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 12
        bottomPadding: 32
        separatorHeight: 12
        header: Component {
            ColumnLayout {
                spacing: 12
                NoteBox {
                    objectName: "requestsNote"
                    Layout.fillWidth: true
                    icon: "info_outline"
                    text: ShopSettingsTexts.requestsNote
                }
                PrimaryButton {
                    objectName: "newRequest"
                    Layout.fillWidth: true
                    gradient: false
                    buttonHeight: 48
                    icon: "add"
                    label: requests.createLabel
                    enabled: requests.canCreate
                    onClicked: root.openForm()
                }
            }
        }
        delegate: RequestCard {
            id: card
            owner: requests.isOwner
            working: requests.working.indexOf(card.row.id) >= 0
            onCancelAsked: requests.cancel(card.row.id)
        }
    }
}
