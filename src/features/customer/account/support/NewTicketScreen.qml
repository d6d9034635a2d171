import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// A new support ticket: subject, department, priority, an optional linked order,
// the message and up to four pictures. Closes with true once the ticket is created.
AppScaffold {
    id: root
    objectName: "newTicketScreen"
    title: SupportTexts.newTicketTitle

    // The route's "order" and "seller" values.
    property var orderNumber: null
    property var sellerId: null

    property string department: hasOrder(orderNumber) ? "orders" : "general"
    property string priority: "normal"
    property string linkedOrder: hasOrder(orderNumber) ? orderNumber : ""
    property var attachments: []
    property bool submitting: false
    property var fieldErrors: ({})
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function hasOrder(value) { return value !== null && value !== undefined && value !== "" }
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
    onDepartmentChanged: clearError("department")
    onPriorityChanged: clearError("priority")
    onLinkedOrderChanged: clearError("order")
    onAttachmentsChanged: clearError("attachments")

    function pickOrder() {
        Sheets.showAppSheet(root, pickerContent, { title: SupportTexts.pickOrderTitle }).then(result => {
            if (!root.life.alive || result === undefined || result === null)
                return
            root.linkedOrder = result
        })
    }

    function submit() {
        fieldErrors = ({})
        const subjectOk = subjectField.validate()
        const messageOk = messageField.validate()
        if (!subjectOk || !messageOk)
            return
        submitting = true
        SupportForms.createTicket(subjectField.text, department, priority, messageField.text, linkedOrder,
                                  sellerId, attachments).then(() => {
            if (!root.life.alive)
                return
            root.submitting = false
            Toast.success(root, SupportTexts.ticketCreated)
            Router.pop(true)
        }, error => {
            if (!root.life.alive)
                return
            root.submitting = false
            const fields = error && error.fields ? error.fields : ({})
            if (Object.keys(fields).length > 0)
                root.fieldErrors = fields
            else
                Toast.error(root, error)
        })
    }

    Component { id: pickerContent; OrderPickerContent {} }

    AppFlickable {
        id: flick
        objectName: "newTicketForm"
        contentHeight: form.implicitHeight + 48

        ColumnLayout {
            id: form
            x: (flick.width - width) / 2
            y: 16
            width: Math.min(flick.width - 40, 720)
            spacing: 14

            PersianTextField {
                id: subjectField
                objectName: "ticketSubject"
                Layout.fillWidth: true
                label: SupportTexts.subjectLabel
                prefixIcon: "subject"
                validator: text => SupportForms.minLength(text, 5, SupportTexts.subjectLabel)
                errorText: root.firstError("subject")
                onTextChanged: root.clearError("subject")
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                SelectField {
                    objectName: "ticketDepartment"
                    Layout.fillWidth: true
                    label: SupportTexts.departmentLabel
                    hasError: root.firstError("department") !== ""
                    model: SupportTexts.departments
                    textRole: "label"
                    valueRole: "value"
                    Component.onCompleted: currentIndex = indexOfValue(root.department)
                    onActivated: if (currentValue) root.department = currentValue
                }
                AppText {
                    visible: text !== ""
                    text: root.firstError("department")
                    color: Theme.error
                    size: 12
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                AppText { text: SupportTexts.priorityLabel; textStyle: "labelLarge" }
                SegmentedButtons {
                    objectName: "ticketPriority"
                    Layout.fillWidth: true
                    options: SupportTexts.priorities
                    currentValue: root.priority
                    onActivated: value => root.priority = value
                }
                AppText {
                    visible: text !== ""
                    text: root.firstError("priority")
                    color: Theme.error
                    size: 12
                }
            }

            SoftCard {
                objectName: "linkedOrderRow"
                Layout.fillWidth: true
                interactive: true
                padding: 12
                bordered: true
                onClicked: root.pickOrder()
                RowLayout {
                    spacing: 12
                    AppIcon { name: "receipt_long"; color: Theme.primary; size: 22 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText { text: SupportTexts.linkedOrderTitle; textStyle: "titleSmall" }
                        AppText {
                            objectName: "linkedOrderText"
                            text: root.linkedOrder === "" ? SupportTexts.notChosen
                                                          : SupportTexts.orderPrefix + Fmt.digits(root.linkedOrder)
                            textStyle: "bodySmall"
                        }
                    }
                    AppIcon {
                        visible: root.linkedOrder === ""
                        name: "chevron_right"; mirrorInRtl: true
                        color: Theme.onSurfaceVariant; size: 20
                    }
                    IconButton {
                        objectName: "clearLinkedOrder"
                        visible: root.linkedOrder !== ""
                        icon: "close"
                        tooltip: SupportTexts.removeOrderLink
                        onClicked: root.linkedOrder = ""
                    }
                }
            }
            AppText {
                visible: text !== ""
                text: root.firstError("order")
                color: Theme.error
                size: 12
            }

            PersianTextField {
                id: messageField
                objectName: "ticketMessage"
                Layout.fillWidth: true
                label: SupportTexts.messageLabel
                maxLines: 6
                maxLength: 2000
                validator: text => SupportForms.minLength(text, 10, SupportTexts.messageLabel)
                errorText: root.firstError("message")
                onTextChanged: root.clearError("message")
            }

            AttachmentsPicker {
                objectName: "ticketAttachments"
                Layout.fillWidth: true
                label: SupportTexts.attachImage
                max: 4
                paths: root.attachments
                enabled: !root.submitting
                onChanged: paths => root.attachments = paths
            }
            AppText {
                visible: text !== ""
                text: root.firstError("attachments")
                color: Theme.error
                size: 12
            }

            PrimaryButton {
                objectName: "sendTicket"
                Layout.fillWidth: true
                icon: "send"
                label: SupportTexts.sendTicket
                loading: root.submitting
                onClicked: root.submit()
            }
        }
    }
}
