import QtQuick
import QtQuick.Layouts
import Kelvaro

// The seller's offer on one catalogue item ("/s/catalog/:masterId/offer"): the item's
// card, the server's refusal and the approval note when given, whether the offer is
// active, the warehouse whose stock is edited (when there are two or more), the
// preparation time and warranty, and one card per variant. The bottom button saves
// (enabled while the server allows it and no load runs); a save closes the page with
// true. A spinner until the first load, its error with a retry when it fails; a thin
// bar over the form while it is loaded again for another warehouse.
//
// Keys: Tab goes through the switch, the fields, each card's switch and fields and the
// save button; Enter or Space runs what has the focus; Esc leaves the page (or closes
// an open sheet).
SellerPage {
    id: root
    objectName: "offerFormScreen"
    property int masterId: 0

    title: offer.title
    subtitle: offer.subtitle
    readonly property bool ready: offer.status === "ready"
    readonly property var f: offer.form

    OfferFormState {
        id: offer
        objectName: "offerFormState"
        view: root
        masterId: root.masterId
    }

    bottomBar: root.ready ? saveBar : null
    property Item saveBar: Rectangle {
        objectName: "offerSaveBar"
        visible: root.ready
        implicitHeight: 50 + 24
        color: Theme.surface
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
        PrimaryButton {
            objectName: "offerSave"
            anchors.top: parent.top
            anchors.topMargin: 12
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 32, 760)
            buttonHeight: 50
            label: offer.saveLabel
            enabled: offer.canSave
            loading: offer.saving
            onClicked: offer.save()
        }
    }

    Item {
        Spinner {
            objectName: "offerLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: offer.status === "loading"
            running: visible
        }
        ErrorView {
            objectName: "offerLoadError"
            anchors.fill: parent
            visible: offer.status === "error"
            error: offer.error
            retryCallback: () => offer.retry()
        }

        ScrollPage {
            id: scroller
            objectName: "offerScroll"
            anchors.fill: parent
            visible: root.ready

            ColumnLayout {
                spacing: 16

                // ------------------------------------------------------ the item
                SoftCard {
                    objectName: "offerMasterCard"
                    Layout.fillWidth: true
                    padding: 12
                    RowLayout {
                        spacing: 12
                        AppImage {
                            objectName: "offerMasterImage"
                            Layout.preferredWidth: 64
                            Layout.preferredHeight: 64
                            Layout.alignment: Qt.AlignVCenter
                            image: root.f.image
                            radius: 12
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            spacing: 4
                            AppText {
                                objectName: "offerMasterName"
                                Layout.fillWidth: true
                                text: root.f.name || ""
                                textStyle: "titleSmall"
                                weight: Font.Bold
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            AppText {
                                objectName: "offerMasterLine"
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: root.f.line || ""
                                textStyle: "bodySmall"
                                color: Theme.onSurfaceVariant
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            AppText {
                                objectName: "offerMasterOffer"
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: root.f.offer || ""
                                textStyle: "labelMedium"
                                // #047857 on the light card; a lighter green keeps 4.5:1 on the dark one.
                                color: Theme.dark ? "#34D399" : "#047857"
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                    }
                }

                NoteBox {
                    objectName: "offerRefusal"
                    Layout.fillWidth: true
                    visible: (root.f.refusal || "") !== ""
                    tone: "#DC2626"
                    icon: "block"
                    text: root.f.refusal || ""
                }
                NoteBox {
                    objectName: "offerApprovalNote"
                    Layout.fillWidth: true
                    visible: root.f.requiresApproval === true
                    text: SpCatalogTexts.approvalNote
                }

                SettingsTile {
                    objectName: "offerActive"
                    Layout.fillWidth: true
                    icon: "storefront"
                    title: SpCatalogTexts.activeTitle
                    subtitle: SpCatalogTexts.activeSubtitle
                    chevron: false
                    onClicked: offer.setActive(!(root.f.isActive === true))
                    trailing: AppSwitch {
                        objectName: "offerActiveSwitch"
                        // The tile takes the focus and the keys; the switch is not a stop of its own.
                        focusPolicy: Qt.NoFocus
                        checked: root.f.isActive === true
                        onToggled: {
                            offer.setActive(checked)
                            checked = Qt.binding(() => root.f.isActive === true)
                        }
                    }
                }

                PickerField {
                    objectName: "offerWarehouse"
                    Layout.fillWidth: true
                    visible: root.f.showWarehouse === true
                    label: SpCatalogTexts.warehouseField
                    value: root.f.warehouseName || ""
                    trailingIcon: "warehouse"
                    onClicked: offer.pickWarehouse()
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    SpIntField {
                        objectName: "offerPreparation"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: SpCatalogTexts.preparation
                        unit: SpCatalogTexts.days
                        helperText: SpCatalogTexts.preparationNote
                        value: root.f.preparationDays === undefined ? null : root.f.preparationDays
                        errorText: root.f.preparationError || ""
                        onEdited: value => offer.setPreparationDays(value)
                    }
                    SpTextField {
                        objectName: "offerWarranty"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: SpCatalogTexts.warranty
                        value: root.f.warranty || ""
                        errorText: root.f.warrantyError || ""
                        onEdited: text => offer.setWarranty(text)
                    }
                }

                FormSectionTitle {
                    objectName: "offerVariantsTitle"
                    title: SpCatalogTexts.variantsTitle
                    subtitle: SpCatalogTexts.variantsNote
                }
                FieldErrorLine {
                    objectName: "offerVariantsError"
                    Layout.topMargin: -10
                    text: root.f.variantsError || ""
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: offer.variantCount
                        delegate: OfferVariantCard {
                            form: offer
                        }
                    }
                }
            }
        }

        // A load over the shown form (another warehouse): a thin running bar at the top.
        Rectangle {
            id: track
            objectName: "offerReloading"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 3
            clip: true
            visible: root.ready && offer.loading
            color: AppColors.alpha(Theme.primary, 0.18)
            Rectangle {
                id: runner
                height: parent.height
                width: parent.width * 0.3
                color: Theme.primary
                NumberAnimation on x {
                    running: track.visible
                    loops: Animation.Infinite
                    from: track.width
                    to: -runner.width
                    duration: 1200
                }
            }
        }
    }
}
