import QtQuick
import QtQuick.Layouts
import Kelvaro

// Guest order tracking: an order number and the mobile number of the order, sent
// without the account's token; the answer shows the order, its parcels and its
// status history under the form.
AppScaffold {
    id: root
    objectName: "trackOrderScreen"
    title: HelpTexts.trackTitle

    // The route's "number" value; it only fills the field.
    property var orderNumber: null

    property bool loading: false
    property string numberError
    property string mobileError
    property var result: null
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    TrackForm {
        id: form
        Component.onCompleted: {
            numberField.text = root.orderNumber ? String(root.orderNumber) : ""
            mobileField.text = form.mobile
        }
    }

    function firstOf(fields, name) {
        const list = fields ? fields[name] : undefined
        return list && list.length > 0 ? list[0] : ""
    }

    function send() {
        const checks = [numberField.validate(), mobileField.validate()]
        if (checks.indexOf(false) >= 0)
            return
        root.forceActiveFocus()
        root.loading = true
        root.numberError = ""
        root.mobileError = ""
        const life = root.life
        form.track(numberField.text, mobileField.text).then(order => {
            if (!life.alive)
                return
            root.result = order
            root.loading = false
        }, error => {
            if (!life.alive)
                return
            root.numberError = root.firstOf(error.fields, "number")
            root.mobileError = root.firstOf(error.fields, "mobile")
            root.result = null
            root.loading = false
            if (error.code === "not_found" || error.statusCode === 404)
                Toast.error(root, HelpTexts.orderNotFound)
            else
                Toast.error(root, error)
        })
    }

    function openLink(link) {
        if (!HelpCentre.openWeb(link))
            Toast.error(root, HelpTexts.trackingLinkFailed)
    }

    ScrollPage {
        objectName: "trackPage"
        anchors.fill: parent
        topPadding: 12

        ColumnLayout {
            spacing: 0

            AppText {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: HelpTexts.trackIntro
                textStyle: "bodyMedium"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            PersianTextField {
                id: numberField
                objectName: "trackNumber"
                Layout.fillWidth: true
                Layout.topMargin: 16
                kind: FieldKind.Iban
                label: HelpTexts.orderNumberLabel
                prefixIcon: "receipt_long"
                validator: text => form.checkNumber(text)
                errorText: root.numberError
            }
            PersianTextField {
                id: mobileField
                objectName: "trackMobile"
                Layout.fillWidth: true
                Layout.topMargin: 12
                kind: FieldKind.Mobile
                label: HelpTexts.mobileLabel
                prefixIcon: "phone"
                textInputAction: "send"
                validator: text => form.checkMobile(text)
                errorText: root.mobileError
                onSubmitted: root.send()
            }
            PrimaryButton {
                objectName: "trackSend"
                Layout.fillWidth: true
                Layout.topMargin: 20
                label: HelpTexts.track
                icon: "search"
                loading: root.loading
                onClicked: root.send()
            }

            TrackResult {
                Layout.fillWidth: true
                Layout.topMargin: 24
                visible: root.result !== null
                order: root.result || ({})
            }
        }
    }

    component Fact: RowLayout {
        property string icon
        property string text
        visible: text !== ""
        spacing: 4
        AppIcon { name: parent.icon; size: 15; color: Theme.onSurfaceVariant }
        AppText { text: parent.text; textStyle: "bodySmall"; color: Theme.onSurfaceVariant }
    }

    component TrackResult: ColumnLayout {
        id: view
        property var order: ({})
        spacing: 0

        SoftCard {
            objectName: "trackSummary"
            Layout.fillWidth: true
            bordered: true
            ColumnLayout {
                spacing: 10
                RowLayout {
                    spacing: 8
                    AppText {
                        horizontalAlignment: Text.AlignLeft
                        objectName: "trackOrderTitle"
                        Layout.fillWidth: true
                        text: view.order.title || ""
                        textStyle: "titleMedium"
                        weight: 700
                    }
                    BadgeChip {
                        objectName: "trackStatus"
                        visible: (view.order.statusLabel || "") !== ""
                        label: view.order.statusLabel || ""
                        tone: view.order.statusTone || 0
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 16
                    Fact { icon: "calendar_today"; text: view.order.placed || "" }
                    Fact { icon: "inventory_2"; text: view.order.items || "" }
                    Fact { icon: "payments"; text: view.order.total || "" }
                }
            }
        }

        AppText {
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.bottomMargin: 10
            visible: (view.order.parcels || []).length > 0
            text: HelpTexts.parcels
            textStyle: "titleSmall"
            weight: 700
        }
        Repeater {
            model: view.order.parcels || []
            ParcelCard {
                required property var modelData
                Layout.fillWidth: true
                Layout.bottomMargin: 10
                parcel: modelData
            }
        }

        AppText {
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.bottomMargin: 12
            text: HelpTexts.progress
            textStyle: "titleSmall"
            weight: 700
        }
        AppText {
            horizontalAlignment: Text.AlignLeft
            objectName: "trackNoHistory"
            Layout.fillWidth: true
            visible: (view.order.history || []).length === 0
            text: HelpTexts.noHistory
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
        }
        Repeater {
            model: view.order.history || []
            RowLayout {
                id: step
                objectName: "trackStep"
                required property var modelData
                required property int index
                readonly property bool first: index === 0
                readonly property bool last: index === (view.order.history || []).length - 1
                Layout.fillWidth: true
                spacing: 10
                Item {
                    Layout.preferredWidth: 28
                    Layout.fillHeight: true
                    Rectangle {
                        id: dot
                        objectName: "trackDot"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 4
                        width: 14
                        height: 14
                        radius: 7
                        border.width: 2
                        border.color: step.first ? "#047857" : Theme.outline
                        color: step.first ? "#047857" : Theme.surface
                    }
                    Rectangle {
                        visible: !step.last
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: dot.bottom
                        anchors.bottom: parent.bottom
                        width: 2
                        color: Theme.outline
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: step.last ? 0 : 18
                    spacing: 2
                    AppText {
                        horizontalAlignment: Text.AlignLeft
                        objectName: "trackStepLabel"
                        Layout.fillWidth: true
                        text: step.modelData.label
                        textStyle: "bodyMedium"
                        weight: step.first ? 700 : 500
                    }
                    AppText {
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                        visible: step.modelData.time !== ""
                        text: step.modelData.time
                        textStyle: "bodySmall"
                    }
                    AppText {
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                        visible: step.modelData.note !== ""
                        text: step.modelData.note
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    component ParcelCard: Rectangle {
        id: card
        objectName: "trackParcel"
        property var parcel: ({})
        implicitHeight: parcelColumn.implicitHeight + 28
        radius: 16
        color: Theme.surface
        border.width: 1
        border.color: Theme.dark ? AppColors.alpha(Theme.outline, 0.6) : Theme.outlineVariant

        ColumnLayout {
            id: parcelColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 14
            spacing: 8
            RowLayout {
                spacing: 8
                AppIcon { name: "local_shipping"; size: 20; color: Theme.primary }
                AppText {
                    horizontalAlignment: Text.AlignLeft
                    objectName: "trackParcelTitle"
                    Layout.fillWidth: true
                    text: card.parcel.title || ""
                    textStyle: "titleSmall"
                    weight: 700
                }
                BadgeChip {
                    visible: (card.parcel.statusLabel || "") !== ""
                    label: card.parcel.statusLabel || ""
                    tone: BadgeTone.Info
                    small: true
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                visible: (card.parcel.carrier || "") !== "" || (card.parcel.trackingCode || "") !== ""
                Fact { icon: "airport_shuttle"; text: card.parcel.carrier || "" }
                RowLayout {
                    visible: (card.parcel.trackingCode || "") !== ""
                    spacing: 4
                    AppIcon { name: "qr_code"; size: 15; color: Theme.onSurfaceVariant }
                    TextEdit {
                        objectName: "trackCode"
                        text: card.parcel.trackingCodeShown || ""
                        readOnly: true
                        selectByMouse: true
                        font: Theme.styledFont("bodySmall", -1, -1, false)
                        color: Theme.onSurface
                        selectionColor: AppColors.alpha(Theme.primary, 0.3)
                    }
                    IconButton {
                        objectName: "trackCopy"
                        icon: "content_copy"
                        iconSize: 16
                        tooltip: HelpTexts.copyTrackingCode
                        onClicked: {
                            HelpCentre.copy(card.parcel.trackingCode)
                            Toast.success(root, HelpTexts.trackingCodeCopied)
                        }
                    }
                }
            }
            AppText {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                visible: (card.parcel.trackingStatus || "") !== ""
                text: card.parcel.trackingStatus || ""
                textStyle: "bodySmall"
            }
            AppText {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                visible: (card.parcel.pickup || "") !== ""
                text: card.parcel.pickup || ""
                textStyle: "bodySmall"
            }
            AppText {
                horizontalAlignment: Text.AlignLeft
                objectName: "trackParcelDate"
                Layout.fillWidth: true
                visible: (card.parcel.dateLine || "") !== ""
                text: card.parcel.dateLine || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
            SecondaryButton {
                objectName: "trackLink"
                Layout.fillWidth: true
                visible: (card.parcel.trackingUrl || "") !== ""
                buttonHeight: 44
                label: HelpTexts.trackParcel
                icon: "open_in_new"
                onClicked: root.openLink(card.parcel.trackingUrl)
            }
        }
    }
}
