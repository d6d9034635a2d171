import QtQuick
import QtQuick.Layouts
import Kelvaro

// The seller terms in a card, with their acceptance. Expanded (the locked area) the
// whole text stands in the page; otherwise it opens on request in a box of its own
// that scrolls. Accepting refreshes the session: the router then opens the seller
// area once nothing else stands in the way.
SoftCard {
    id: root
    objectName: "termsCard"
    property bool expanded: false
    property bool opened: false
    readonly property var card: terms.card
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    shadow: true

    function accept() {
        if (terms.accepting)
            return
        const life = root.life
        terms.accept().then(() => { if (life.alive) Toast.success(root, OnboardingTexts.termsAcceptedToast) },
                            error => { if (life.alive) Toast.error(root, error) })
    }

    SellerTermsView { id: terms }

    ColumnLayout {
        spacing: 10
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            visible: terms.status === "loading"
            Spinner {
                anchors.centerIn: parent
                width: 28
                height: 28
            }
        }
        ErrorView {
            objectName: "termsError"
            Layout.fillWidth: true
            visible: terms.status === "error"
            compact: true
            error: terms.error
            retryCallback: () => terms.retry()
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: terms.status === "ready"
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                AppIcon {
                    name: "gavel"
                    size: 22
                    color: Theme.primary
                }
                AppText {
                    objectName: "termsTitle"
                    Layout.fillWidth: true
                    text: root.card.title || ""
                    textStyle: "titleMedium"
                    weight: 700
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                BadgeChip {
                    objectName: "termsChip"
                    visible: root.card.chipTone !== undefined && root.card.chipTone >= 0
                    small: true
                    label: root.card.chipLabel || ""
                    tone: visible ? root.card.chipTone : BadgeTone.Warning
                }
            }
            AppText {
                objectName: "termsMeta"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.card.meta || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
            // The text in the page (expanded) ...
            HtmlView {
                objectName: "termsText"
                Layout.fillWidth: true
                visible: root.expanded
                html: visible ? (root.card.html || "") : ""
            }
            // ... or in a box that scrolls on its own.
            Rectangle {
                objectName: "termsTextBox"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(360, boxText.implicitHeight + 24)
                visible: !root.expanded && root.opened
                radius: 12
                color: Theme.surfaceContainerHigh
                AppFlickable {
                    id: box
                    anchors.fill: parent
                    anchors.margins: 12
                    clip: true
                    contentWidth: width
                    contentHeight: boxText.implicitHeight
                    HtmlView {
                        id: boxText
                        objectName: "termsBoxText"
                        width: box.width
                        html: root.opened ? (root.card.html || "") : ""
                    }
                }
            }
            TextButton {
                objectName: "termsShowText"
                visible: !root.expanded && !root.opened
                label: OnboardingTexts.showTermsText
                icon: "expand_more"
                iconAtEnd: true
                onClicked: root.opened = true
            }
            PrimaryButton {
                objectName: "termsAccept"
                Layout.fillWidth: true
                visible: root.card.required === true
                label: OnboardingTexts.acceptTerms
                icon: "check"
                loading: terms.accepting
                onClicked: root.accept()
            }
        }
    }
}
