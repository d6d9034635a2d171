import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer's return requests. A tile opens the request's sheet, which leads to
// its order and, while the server allows it, escalates the request to support.
AppScaffold {
    id: root
    objectName: "returnsScreen"
    title: SupportTexts.returnsTitle
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    AccountList { id: returns; kind: "returns" }

    function openDetail(request) {
        Sheets.showAppSheet(root, detailContent, { title: SupportTexts.returnTitlePrefix + Fmt.digits(request.number),
                                                   properties: { request: request } }).then(result => {
            if (!root.life.alive || !result)
                return
            if (result === "order")
                Router.push(Routes.orderPath(request.orderNumber))
            else if (result === "escalate")
                root.escalate(request)
        })
    }

    function escalate(request) {
        Sheets.showAppSheet(root, escalateContent, { title: SupportTexts.escalate }).then(note => {
            if (!root.life.alive || note === undefined || note === null)
                return
            SupportForms.escalate(request.number, note).then(() => {
                if (!root.life.alive)
                    return
                returns.model.refresh()
                Toast.success(root, SupportTexts.escalated)
            }, error => {
                if (root.life.alive)
                    Toast.error(root, error)
            })
        })
    }

    Component {
        id: detailContent
        ColumnLayout {
            id: detail
            objectName: "returnDetail"
            property var sheet: null
            property var request: ({})
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                visible: detail.request.itemName !== ""
                spacing: 12
                AppImage {
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 56
                    url: detail.request.itemImage || ""
                    fit: NetworkImage.Contain
                    radius: 12
                }
                AppText {
                    Layout.fillWidth: true
                    text: detail.request.itemName + " × " + Fmt.number(detail.request.quantity)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
            AppText { objectName: "returnDetailStatus"; text: SupportTexts.statusPrefix + detail.request.statusLabel }
            AppText {
                visible: detail.request.reasonLabel !== ""
                text: SupportTexts.reasonPrefix + detail.request.reasonLabel
            }
            AppText {
                visible: detail.request.createdAtTime !== ""
                text: SupportTexts.createdPrefix + detail.request.createdAtTime
                textStyle: "bodySmall"
            }
            SecondaryButton {
                objectName: "returnViewOrder"
                Layout.fillWidth: true
                visible: detail.request.orderNumber !== ""
                icon: "receipt_long"
                label: SupportTexts.viewOrder
                onClicked: detail.sheet.closeWith("order")
            }
            PrimaryButton {
                objectName: "returnEscalate"
                Layout.fillWidth: true
                visible: detail.request.mayEscalate === true
                icon: "support_agent"
                label: SupportTexts.escalate
                onClicked: detail.sheet.closeWith("escalate")
            }
        }
    }

    Component {
        id: escalateContent
        ColumnLayout {
            id: form
            objectName: "escalateForm"
            property var sheet: null
            spacing: 12
            AppText {
                Layout.fillWidth: true
                text: SupportTexts.escalateExplain
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            PersianTextField {
                id: note
                objectName: "escalateNote"
                Layout.fillWidth: true
                label: SupportTexts.notesLabel
                maxLines: 4
            }
            PrimaryButton {
                objectName: "escalateSend"
                Layout.fillWidth: true
                label: SupportTexts.escalateButton
                enabled: SupportForms.trimmedLength(note.text) >= 5
                onClicked: form.sheet.closeWith(note.text.trim())
            }
        }
    }

    PagedListView {
        objectName: "returnsList"
        list: returns.model
        emptyTitle: SupportTexts.returnsEmptyTitle
        emptyMessage: SupportTexts.returnsEmptyMessage
        emptyIcon: "assignment_return"
        emptyActionLabel: SupportTexts.myOrders
        emptyAction: () => Router.push("/c/orders")
        delegate: TicketTile {
            id: tile
            property var modelData
            property int index
            number: modelData ? modelData.number : ""
            title: modelData ? (modelData.itemName !== "" ? modelData.itemName : SupportTexts.returnFallbackTitle) : ""
            statusLabel: modelData ? modelData.statusLabel : ""
            statusColor: modelData ? modelData.statusColor : ""
            meta: modelData ? [modelData.orderNumber !== "" ? SupportTexts.orderPrefix + Fmt.ltr(Fmt.digits(modelData.orderNumber)) : "",
                               Fmt.number(modelData.quantity) + SupportTexts.pieces,
                               modelData.reasonLabel,
                               modelData.createdAgo] : []
            leading: Component {
                AppImage {
                    implicitWidth: 52
                    implicitHeight: 52
                    url: tile.modelData ? tile.modelData.itemImage : ""
                    fit: NetworkImage.Contain
                    radius: 12
                }
            }
            onClicked: root.openDetail(modelData)
        }
    }
}
