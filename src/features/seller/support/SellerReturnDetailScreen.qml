import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// One return request ("/s/returns/:id"): the item with its status and facts, the
// customer's explanation and photos, the shop's note and the history; the bottom bar
// holds the decisions the server leaves open (reject, approve, confirm receipt), each
// confirmed in a sheet.
SellerPage {
    id: root
    objectName: "sellerReturnDetailScreen"
    property int returnId: 0
    // The number comes with the return: the id of the link is no number a seller knows.
    title: detail.loaded ? SellerSupportTexts.returnTitlePrefix + Fmt.digits(detail.record.number)
                         : SellerSupportTexts.returnTitle

    property bool busy: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property bool decisionsOpen: detail.loaded
        && (detail.record.mayApprove === true || detail.record.mayReject === true || detail.record.mayReceive === true)

    SellerSupportDetail {
        id: detail
        objectName: "sellerReturnDetail"
        kind: "return"
        key: String(root.returnId)
    }

    function decide(action) {
        const life = root.life
        const texts = SellerSupportTexts.decision(action)
        Sheets.showAppSheet(root, decisionContent, { title: texts.title, properties: { action: action } }).then(note => {
            if (typeof note !== "string" || !life.alive)
                return
            root.busy = true
            detail.act(action, note).then(() => {
                if (!life.alive)
                    return
                root.busy = false
                Toast.success(root, SellerSupportTexts.decisionSaved)
            }, error => {
                if (!life.alive)
                    return
                root.busy = false
                Toast.error(root, error)
            })
        })
    }

    Component {
        id: decisionContent
        ReturnDecisionContent {}
    }

    bottomBar: decisionsOpen ? decisionBar : null
    property Item decisionBar: Rectangle {
        objectName: "sellerReturnDecisions"
        implicitHeight: 74
        color: Theme.surface
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            anchors.topMargin: 13
            spacing: 10
            SecondaryButton {
                objectName: "sellerReturnReject"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                visible: detail.record.mayReject === true
                enabled: !root.busy
                buttonHeight: 48
                tint: Theme.error
                label: SellerSupportTexts.reject
                onClicked: root.decide("reject")
            }
            PrimaryButton {
                objectName: "sellerReturnApprove"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                visible: detail.record.mayApprove === true
                enabled: !root.busy
                buttonHeight: 48
                icon: "check"
                label: SellerSupportTexts.approve
                onClicked: root.decide("approve")
            }
            PrimaryButton {
                objectName: "sellerReturnReceive"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                visible: detail.record.mayReceive === true
                enabled: !root.busy
                buttonHeight: 48
                gradient: false
                color: "#047857"
                icon: "inventory_2"
                label: SellerSupportTexts.receive
                onClicked: root.decide("receive")
            }
        }
    }

    Item {
        Spinner {
            objectName: "sellerReturnLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: detail.loading
        }
        ErrorView {
            objectName: "sellerReturnError"
            anchors.fill: parent
            visible: detail.failed
            error: detail.error
            retryCallback: () => detail.retry()
        }
        AppFlickable {
            id: scroller
            objectName: "sellerReturnScroll"
            anchors.fill: parent
            visible: detail.loaded
            contentWidth: width
            contentHeight: content.implicitHeight + 32
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content
                x: Math.max(16, (scroller.width - width) / 2)
                y: 16
                width: Math.min(scroller.width - 32, 820)
                spacing: 16

                SoftCard {
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        spacing: 12
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            AppImage {
                                Layout.preferredWidth: 64
                                Layout.preferredHeight: 64
                                Layout.alignment: Qt.AlignTop
                                url: detail.loaded ? detail.record.image : ""
                                radius: 12
                                fallbackIcon: "assignment_return"
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                AppText {
                                    objectName: "sellerReturnItemName"
                                    Layout.fillWidth: true
                                    text: detail.loaded ? detail.record.itemName : ""
                                    textStyle: "titleSmall"
                                    weight: Font.Bold
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                }
                                AppText {
                                    objectName: "sellerReturnVariant"
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: detail.loaded ? detail.record.variantLabel : ""
                                    textStyle: "bodySmall"
                                    color: Theme.onSurfaceVariant
                                    horizontalAlignment: Text.AlignLeft
                                }
                                BadgeChip {
                                    objectName: "sellerReturnDetailStatus"
                                    small: true
                                    label: detail.loaded ? detail.record.statusLabel : ""
                                    tone: BadgeTone.fromName(detail.loaded ? detail.record.statusColor : "")
                                    visible: label !== ""
                                }
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            height: 1
                            color: Theme.outlineVariant
                        }
                        Repeater {
                            model: detail.loaded ? detail.record.rows : []
                            delegate: KeyValueRow {
                                id: keyValue
                                required property var modelData
                                objectName: "sellerReturnRow"
                                Layout.fillWidth: true
                                label: modelData.label
                                value: modelData.value
                                bold: modelData.bold
                                trailing: IconButton {
                                    objectName: "sellerReturnOpenParcel"
                                    visible: keyValue.modelData.key === "parcel"
                                    icon: "open_in_new"
                                    iconSize: 18
                                    tooltip: SellerSupportTexts.openParcel
                                    onClicked: Router.push(Routes.sellerOrderPath(detail.record.vendorOrderNumber))
                                }
                            }
                        }
                        NoteBox {
                            objectName: "sellerReturnDescription"
                            Layout.fillWidth: true
                            visible: detail.loaded && detail.record.description !== ""
                            text: detail.loaded ? detail.record.description : ""
                            icon: "chat_bubble_outline"
                        }
                        NoteBox {
                            objectName: "sellerReturnSellerNote"
                            Layout.fillWidth: true
                            visible: detail.loaded && detail.record.sellerNote !== ""
                            text: detail.loaded ? SellerSupportTexts.yourNotePrefix + detail.record.sellerNote : ""
                            tone: "#7C3AED"
                            icon: "sticky_note_2"
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: detail.loaded && detail.record.photos.length > 0
                    spacing: 8
                    AppText {
                        text: SellerSupportTexts.customerPhotos
                        textStyle: "titleSmall"
                        weight: Font.Bold
                    }
                    ListView {
                        objectName: "sellerReturnPhotos"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 96
                        orientation: ListView.Horizontal
                        spacing: 8
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: detail.loaded ? detail.record.photos : []
                        delegate: AppImage {
                            required property var modelData
                            objectName: "sellerReturnPhoto"
                            width: 96
                            height: 96
                            radius: 12
                            url: modelData
                        }
                    }
                }

                SoftCard {
                    Layout.fillWidth: true
                    visible: detail.loaded && detail.record.history.length > 0
                    padding: 16
                    ColumnLayout {
                        spacing: 10
                        AppText {
                            text: SellerSupportTexts.history
                            textStyle: "titleSmall"
                            weight: Font.Bold
                        }
                        Repeater {
                            model: detail.loaded ? detail.record.history : []
                            delegate: RowLayout {
                                id: step
                                required property var modelData
                                objectName: "sellerReturnHistoryStep"
                                Layout.fillWidth: true
                                spacing: 10
                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.topMargin: 7
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: Theme.primary
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    AppText {
                                        Layout.fillWidth: true
                                        text: step.modelData.label
                                        textStyle: "bodyMedium"
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                    AppText {
                                        Layout.fillWidth: true
                                        visible: text !== ""
                                        text: step.modelData.note
                                        textStyle: "bodySmall"
                                        color: Theme.onSurfaceVariant
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                }
                                AppText {
                                    Layout.alignment: Qt.AlignTop
                                    visible: text !== ""
                                    text: step.modelData.date
                                    textStyle: "labelSmall"
                                    color: Theme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }

                // Room under the content, so that the bottom bar never covers it.
                Item {
                    Layout.preferredHeight: 90
                }
            }
        }
    }
}
