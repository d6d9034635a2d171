import QtQuick
import QtQuick.Layouts
import Kelvaro

// The product editor ("/s/p/new", "/s/p/:id/edit"): the steps under the page title,
// the offered draft above the step, the current step between the page's notes and
// the navigation row, and the save bar at the foot while the product may be edited.
// A spinner while the options and the product load, the error with a retry when that
// fails, and only a notice for an offer row. A successful save closes the page with
// true.
SellerPage {
    id: root
    objectName: "productEditorScreen"
    property int productId: 0

    title: productEditor.title
    subtitle: productEditor.subtitle
    readonly property bool ready: productEditor.status === "ready"

    ProductEditorView {
        id: productEditor
        objectName: "productEditorView"
        productId: root.productId
        page: root
        onCloseRequested: Router.pop(true)
        onScrollToTop: scroller.flickable.contentY = scroller.flickable.originY
    }

    actions: [
        SellerAppBarButton {
            objectName: "editorViewOnSite"
            visible: root.ready && productEditor.siteUrl !== ""
            icon: "open_in_new"
            tooltip: EditorScreenTexts.viewOnSite
            onClicked: productEditor.openSite()
        }
    ]

    bottomView: root.ready ? stepHeader : null
    bottomBar: root.ready && productEditor.canEdit ? saveBar : null

    property Item stepHeader: EditorStepHeader {
        visible: root.ready
        steps: productEditor.steps
        current: productEditor.currentStep
        onSelected: name => productEditor.goTo(name)
    }
    property Item saveBar: EditorSaveBar {
        visible: root.ready && productEditor.canEdit
        secondaryLabel: productEditor.secondaryLabel
        primaryLabel: productEditor.primaryLabel
        busy: productEditor.saving
        onSecondaryClicked: productEditor.saveSecondary()
        onPrimaryClicked: productEditor.savePrimary()
    }

    Item {
        Spinner {
            objectName: "editorLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: productEditor.status === "loading"
        }
        ErrorView {
            objectName: "editorLoadError"
            anchors.fill: parent
            visible: productEditor.status === "error"
            error: productEditor.error
            retryCallback: () => productEditor.retry()
        }
        EmptyState {
            objectName: "editorOfferNotice"
            anchors.fill: parent
            visible: productEditor.status === "offer"
            icon: "storefront"
            title: EditorScreenTexts.offerTitle
            message: EditorScreenTexts.offerMessage
            actionLabel: productEditor.offerMasterId > 0 ? EditorScreenTexts.offerAction : ""
            actionCallback: () => productEditor.openOffer()
        }

        ColumnLayout {
            anchors.fill: parent
            visible: root.ready
            spacing: 0

            DraftBanner {
                objectName: "draftBanner"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(parent.width - 40, scroller.maxContentWidth)
                Layout.topMargin: 12
                visible: productEditor.draftOffered
                text: productEditor.draftText
                onRestore: productEditor.restoreDraft()
                onDiscard: productEditor.discardDraft()
            }
            ScrollPage {
                id: scroller
                objectName: "editorScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    spacing: 16

                    NoteBox {
                        objectName: "editorNotEditable"
                        Layout.fillWidth: true
                        visible: !productEditor.canEdit
                        tone: "#D97706"
                        icon: "info_outline"
                        text: EditorScreenTexts.notEditable
                    }
                    NoteBox {
                        objectName: "editorRejection"
                        Layout.fillWidth: true
                        visible: productEditor.rejectionReason !== ""
                        tone: "#DC2626"
                        icon: "cancel"
                        text: EditorScreenTexts.rejectionPrefix + productEditor.rejectionReason
                    }
                    StepErrorsBox {
                        Layout.fillWidth: true
                        messages: productEditor.summary
                    }
                    // A fresh view for every step (what a step keeps of its own starts anew).
                    Loader {
                        objectName: "editorStepBody"
                        Layout.fillWidth: true
                        readonly property string step: root.ready ? productEditor.currentStep : ""
                        sourceComponent: step === "main" ? mainStep
                                         : step === "pricing" ? pricingStep
                                         : step === "images" ? imagesStep
                                         : step === "specs" ? specsStep
                                         : step === "shipping" ? shippingStep
                                         : step === "seo" ? seoStep
                                         : step === "digital" ? digitalStep
                                         : step !== "" ? soonStep : null
                    }
                    EditorNavRow {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        previous: productEditor.previousStep
                        next: productEditor.nextStep
                        onGo: name => productEditor.goTo(name)
                    }
                }
            }
        }
    }

    Component {
        id: mainStep
        EditorMainStep { editor: productEditor }
    }
    Component {
        id: pricingStep
        EditorPricingStep { editor: productEditor }
    }
    Component {
        id: imagesStep
        EditorImagesStep { editor: productEditor }
    }
    Component {
        id: specsStep
        EditorDetailsStep { editor: productEditor }
    }
    Component {
        id: shippingStep
        EditorShippingStep { editor: productEditor }
    }
    Component {
        id: seoStep
        EditorSeoStep { editor: productEditor }
    }
    Component {
        id: digitalStep
        EditorDigitalStep { editor: productEditor }
    }
    Component {
        id: soonStep
        NoteBox {
            objectName: "editorStepSoon"
            text: EditorScreenTexts.stepComingSoon
        }
    }
}
