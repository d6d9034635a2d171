import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Asks to return one item of an order: the returnable items to choose from, the
// quantity, the most that comes back and where, the reason, a description and up to
// four photos. Closes with true once the request is created.
AppScaffold {
    id: root
    objectName: "returnRequestScreen"
    title: SupportTexts.returnFormTitle

    // The route's "order" and "item" values.
    property string orderNumber
    property var itemId: null

    property var selectedId: itemId
    property int quantity: 1
    property string reason: ""
    property var photos: []
    property bool submitting: false
    property var fieldErrors: ({})
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    readonly property var order: page.order
    readonly property var returnable: page.hasOrder ? page.order.items.filter(i => i.returnableNow) : []
    readonly property var selected: {
        for (const i of returnable)
            if (i.id === selectedId)
                return i
        return null
    }
    readonly property int days: SupportForms.returnDays()
    readonly property var reasons: SupportForms.returnReasons()

    onSelectedChanged: if (selected && quantity > selected.remaining) quantity = selected.remaining

    function firstError(name) {
        const list = fieldErrors[name]
        return list && list.length > 0 ? list[0] : ""
    }
    // A field's error goes as soon as the customer changes that field.
    function clearError(name) {
        if (fieldErrors[name] === undefined)
            return
        const rest = Object.assign({}, fieldErrors)
        delete rest[name]
        fieldErrors = rest
    }
    onSelectedIdChanged: clearError("item")
    onQuantityChanged: clearError("qty")
    onReasonChanged: clearError("reason")
    onPhotosChanged: clearError("attachments")

    function submit() {
        if (!selected)
            return
        const local = SupportForms.checkReturn(reason, descriptionField.text)
        if (Object.keys(local).length > 0) {
            fieldErrors = local
            return
        }
        fieldErrors = ({})
        submitting = true
        SupportForms.createReturn(orderNumber, selected.id, quantity, reason, descriptionField.text, photos).then(() => {
            if (!root.life.alive)
                return
            root.submitting = false
            Toast.success(root, SupportTexts.returnCreated)
            Router.pop(true)
        }, error => {
            if (!root.life.alive)
                return
            root.submitting = false
            const fields = SupportForms.returnFieldErrors(error && error.fields ? error.fields : ({}))
            if (Object.keys(fields).length > 0)
                root.fieldErrors = fields
            else
                Toast.error(root, error)
        })
    }

    OrderPage { id: page; number: root.orderNumber }

    Item {
        SkeletonList {
            anchors.fill: parent
            visible: page.loading
            rowCount: 4
            padding: 20
        }
        ErrorView {
            objectName: "returnOrderError"
            anchors.fill: parent
            visible: page.failed
            error: page.error
            retryCallback: () => page.reload()
        }
        EmptyState {
            objectName: "nothingReturnable"
            anchors.fill: parent
            visible: page.hasOrder && root.returnable.length === 0
            icon: "assignment_return"
            title: SupportTexts.nothingReturnableTitle
            message: SupportTexts.nothingReturnableMessage(root.days)
            actionLabel: SupportTexts.backToOrder
            actionCallback: () => Router.pop()
        }
        AppFlickable {
            id: flick
            objectName: "returnForm"
            anchors.fill: parent
            visible: page.hasOrder && root.returnable.length > 0
            contentHeight: form.implicitHeight + 48

            ColumnLayout {
                id: form
                x: (flick.width - width) / 2
                y: 16
                width: Math.min(flick.width - 40, 720)
                spacing: 12

                AppText { text: SupportTexts.chooseItem; textStyle: "titleMedium"; weight: Font.Bold }
                Repeater {
                    model: root.returnable
                    delegate: SoftCard {
                        id: card
                        objectName: "returnItemCard"
                        required property var modelData
                        readonly property bool chosen: root.selectedId === modelData.id
                        Layout.fillWidth: true
                        interactive: true
                        bordered: true
                        padding: 12
                        color: chosen ? Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, 0.06)) : Theme.surface
                        onClicked: {
                            root.selectedId = modelData.id
                            root.quantity = 1
                        }
                        RowLayout {
                            spacing: 12
                            AppIcon {
                                name: card.chosen ? "radio_button_checked" : "radio_button_unchecked"
                                color: card.chosen ? Theme.primary : Theme.outline
                                size: 22
                            }
                            AppImage {
                                Layout.preferredWidth: 52
                                Layout.preferredHeight: 52
                                url: card.modelData.image
                                fit: NetworkImage.Contain
                                radius: 12
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                AppText {
                                    Layout.fillWidth: true
                                    text: card.modelData.name
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                }
                                AppText {
                                    visible: card.modelData.variantLabel !== ""
                                    text: card.modelData.variantLabel
                                    textStyle: "bodySmall"
                                }
                                AppText {
                                    objectName: "returnItemLine"
                                    text: SupportTexts.returnableLine(card.modelData.remaining, card.modelData.unitPrice)
                                    textStyle: "bodySmall"
                                    // The chosen card's tint (and the pointer's over it) is too deep
                                    // for the muted colour.
                                    color: card.chosen ? Theme.onSurface : Theme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }
                AppText {
                    visible: text !== ""
                    text: root.firstError("item")
                    color: Theme.error
                    size: 12
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: root.selected !== null
                    spacing: 12

                    RowLayout {
                        spacing: 12
                        AppText { text: SupportTexts.quantity; textStyle: "titleSmall" }
                        QuantityStepper {
                            objectName: "returnQuantity"
                            minimum: 1
                            maximum: root.selected ? root.selected.remaining : 1
                            value: root.quantity
                            onChanged: value => root.quantity = value
                        }
                    }
                    AppText {
                        visible: text !== ""
                        text: root.firstError("qty")
                        color: Theme.error
                        size: 12
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        radius: 12
                        color: Theme.surfaceContainerLow
                        implicitHeight: info.implicitHeight + 24
                        RowLayout {
                            id: info
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 10
                            AppIcon { name: "info"; color: Theme.primary; size: 20; Layout.alignment: Qt.AlignTop }
                            AppText {
                                objectName: "refundInfo"
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                textStyle: "bodySmall"
                                text: root.selected ? SupportTexts.refundInfo(root.selected.unitPrice * root.quantity,
                                                                              root.order.refundDestination, root.days) : ""
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        SelectField {
                            id: reasonBox
                            objectName: "returnReason"
                            Layout.fillWidth: true
                            label: SupportTexts.returnReason
                            hint: SupportTexts.returnReasonHint
                            hasError: root.firstError("reason") !== ""
                            model: root.reasons
                            textRole: "label"
                            valueRole: "value"
                            currentIndex: root.reasons.findIndex(r => r.value === root.reason)
                            onActivated: root.reason = currentValue
                        }
                        AppText {
                            objectName: "returnReasonError"
                            visible: text !== ""
                            text: root.firstError("reason")
                            color: Theme.error
                            size: 12
                        }
                    }
                    PersianTextField {
                        id: descriptionField
                        objectName: "returnDescription"
                        Layout.fillWidth: true
                        label: SupportTexts.returnDescription
                        maxLines: 5
                        maxLength: 1000
                        errorText: root.firstError("description")
                        onTextChanged: root.clearError("description")
                    }
                    AttachmentsPicker {
                        objectName: "returnPhotos"
                        Layout.fillWidth: true
                        label: SupportTexts.returnPhotos
                        max: 4
                        paths: root.photos
                        enabled: !root.submitting
                        onChanged: paths => root.photos = paths
                    }
                    AppText {
                        visible: text !== ""
                        text: root.firstError("attachments")
                        color: Theme.error
                        size: 12
                    }
                    PrimaryButton {
                        objectName: "submitReturn"
                        Layout.fillWidth: true
                        label: SupportTexts.submitReturn
                        loading: root.submitting
                        onClicked: root.submit()
                    }
                }
                TextButton {
                    objectName: "previousReturns"
                    Layout.alignment: Qt.AlignHCenter
                    label: SupportTexts.previousReturns
                    onClicked: Router.push("/c/account/returns")
                }
            }
        }
    }
}
