import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer's support tickets: a help card first, one tile per ticket, and the
// floating button that opens a new ticket (the list reloads when one was created).
AppScaffold {
    id: root
    objectName: "ticketsScreen"
    title: SupportTexts.ticketsTitle
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function newTicket() {
        Router.push("/c/account/tickets/new").then(result => {
            if (root.life.alive && result === true)
                tickets.model.refresh()
        })
    }

    AccountList { id: tickets; kind: "tickets" }

    Item {
    PagedListView {
        objectName: "ticketsList"
        anchors.fill: parent
        list: tickets.model
        bottomPadding: 96
        emptyTitle: SupportTexts.ticketsEmptyTitle
        emptyMessage: SupportTexts.ticketsEmptyMessage
        emptyIcon: "support_agent"
        emptyActionLabel: SupportTexts.ticketsEmptyAction
        emptyAction: () => Router.push("/c/account/tickets/new")
        header: SoftCard {
            objectName: "helpCard"
            interactive: true
            padding: 14
            color: Theme.surfaceContainerLow
            onClicked: Router.push("/c/help")
            RowLayout {
                spacing: 10
                AppIcon { name: "menu_book"; color: Theme.primary; size: 22 }
                AppText {
                    Layout.fillWidth: true
                    text: SupportTexts.helpFirst
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                AppIcon { name: "chevron_right"; mirrorInRtl: true; color: Theme.onSurfaceVariant; size: 20 }
            }
        }
        delegate: TicketTile {
            property var modelData
            property int index
            number: modelData ? modelData.number : ""
            title: modelData ? modelData.subject : ""
            statusLabel: modelData ? modelData.statusLabel : ""
            statusColor: modelData ? modelData.statusColor : ""
            meta: modelData ? [modelData.departmentLabel,
                               modelData.counterpartName !== "" ? SupportTexts.sellerPrefix + modelData.counterpartName : "",
                               modelData.orderNumber !== "" ? SupportTexts.orderPrefix + Fmt.ltr(Fmt.digits(modelData.orderNumber)) : "",
                               modelData.lastActivity] : []
            onClicked: Router.push(Routes.ticketPath(modelData.number))
        }
    }
    // The floating button over the list's lower leading corner.
    PrimaryButton {
        objectName: "newTicketButton"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        expand: false
        icon: "add_comment"
        label: SupportTexts.newTicketButton
        onClicked: root.newTicket()
    }
    }
}
