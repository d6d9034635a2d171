import QtQuick
import QtQuick.Layouts
import Kelvaro

// The seller terms read from the registration form. When they cannot be loaded here,
// the way to the static page of the seller rules (the sheet closes first).
ColumnLayout {
    id: root
    objectName: "termsSheetContent"
    property var sheet: null
    spacing: 14

    SellerTermsView { id: terms }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 96
        visible: terms.status === "loading"
        Spinner {
            anchors.centerIn: parent
            width: 32
            height: 32
        }
    }
    HtmlView {
        objectName: "termsSheetText"
        Layout.fillWidth: true
        visible: terms.status === "ready"
        html: visible ? (terms.card.html || "") : ""
    }
    AppText {
        objectName: "termsSheetUnavailable"
        Layout.fillWidth: true
        visible: terms.status === "error"
        text: OnboardingTexts.termsUnavailable
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    SecondaryButton {
        objectName: "termsSheetPage"
        Layout.fillWidth: true
        visible: terms.status === "error"
        label: OnboardingTexts.termsPage
        onClicked: {
            if (root.sheet)
                root.sheet.closeWith(undefined)
            Router.push("/c/page/seller-terms")
        }
    }
}
