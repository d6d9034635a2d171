import QtQuick
import QtQuick.Layouts
import Kelvaro

// The request for a brand authorisation, in a sheet: the brand (a searchable picker
// over the brands that may be asked for), the document as a picture or a PDF (the last
// one picked is sent; its file name under the buttons), an optional note, the limits,
// the upload's bar while it is on its way and the send button. The sheet closes with
// the new request's id once the server took it; a refusal keeps it open with the
// server's messages under the fields.
ColumnLayout {
    id: root
    objectName: "brandRequestContent"
    property var sheet: null
    // [{id, name}]
    property var brands: []
    readonly property var errors: form.errors
    spacing: 12

    BrandRequestFormState {
        id: form
        objectName: "brandRequestForm"
        view: root
        brands: root.brands
        onFinished: authorization => {
            if (root.sheet)
                root.sheet.closeWith(authorization.id)
        }
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { brandField.forceActiveFocus(Qt.OtherFocusReason) }
    }

    PickerField {
        id: brandField
        objectName: "brandRequestBrand"
        Layout.fillWidth: true
        label: BrandAuthTexts.brand
        value: form.brandName
        errorText: root.errors.brand_id || ""
        trailingIcon: "expand_more"
        enabled: !form.busy
        onClicked: form.pickBrand()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        SecondaryButton {
            objectName: "brandRequestImage"
            Layout.fillWidth: true
            buttonHeight: 46
            icon: "image"
            label: BrandAuthTexts.pickImage
            enabled: !form.busy
            onClicked: form.pickImage()
        }
        SecondaryButton {
            objectName: "brandRequestPdf"
            Layout.fillWidth: true
            buttonHeight: 46
            icon: "picture_as_pdf"
            label: BrandAuthTexts.pickPdf
            enabled: !form.busy
            onClicked: form.pickPdf()
        }
    }

    AppText {
        objectName: "brandRequestFile"
        Layout.fillWidth: true
        visible: form.documentName !== ""
        text: "\u2066" + form.documentName + "\u2069"
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        LayoutMirroring.enabled: false
    }
    FieldErrorLine {
        objectName: "brandRequestDocumentError"
        text: root.errors.document || ""
    }

    SpTextField {
        objectName: "brandRequestNote"
        Layout.fillWidth: true
        label: BrandAuthTexts.note
        value: form.note
        maximumLines: 3
        minimumLines: 2
        maximumLength: 1000
        errorText: root.errors.note || ""
        enabled: !form.busy
        onEdited: text => form.note = text
    }

    AppText {
        objectName: "brandRequestLimits"
        Layout.fillWidth: true
        // (It begins with Latin names: the mark keeps the line right to left.)
        text: "\u200F" + BrandAuthTexts.limits
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    // While the request is on its way: the share sent, or a runner until the first
    // report with a known total.
    Rectangle {
        id: track
        objectName: "brandRequestProgress"
        Layout.fillWidth: true
        visible: form.busy
        implicitHeight: 4
        radius: 2
        clip: true
        color: AppColors.alpha(Theme.primary, 0.18)
        readonly property bool indeterminate: form.progress <= 0
        Rectangle {
            objectName: "brandRequestProgressFill"
            // From the reading start (the right in right-to-left windows).
            anchors.left: parent.left
            height: parent.height
            radius: 2
            color: Theme.primary
            visible: !track.indeterminate
            width: parent.width * Math.min(1, form.progress)
        }
        Rectangle {
            id: runner
            height: parent.height
            width: parent.width * 0.3
            radius: 2
            color: Theme.primary
            visible: track.indeterminate
            NumberAnimation on x {
                running: runner.visible && track.visible
                loops: Animation.Infinite
                from: track.width
                to: -runner.width
                duration: 1200
            }
        }
    }

    PrimaryButton {
        objectName: "brandRequestSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 4
        buttonHeight: 54
        label: BrandAuthTexts.submit
        loading: form.busy
        onClicked: form.submit()
    }
}
