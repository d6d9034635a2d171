import QtQuick
import QtQuick.Layouts
import Kelvaro

// The first step of the point of sale: a customer of the shop found by name or mobile
// (searched 400 ms after typing, at once on Enter) and picked with a tap, or a new
// customer's name and mobile. Switching between the two touches no order.
ScrollPage {
    id: root
    objectName: "posCustomerStep"
    property PosController pos
    property PosScreenState view
    property bool newMode: pos ? pos.isNewCustomer : false
    signal continued()
    maxContentWidth: 760

    PosCustomerSearch { id: search; objectName: "posCustomerSearch" }
    Component.onCompleted: Qt.callLater(() => search.search(""))

    function continueNew() {
        if (!mobileField.validate())
            return
        root.pos.setNewCustomer(mobileField.text, nameField.text)
        root.pos.goTo(1)
    }

    ColumnLayout {
        spacing: 12

        SegmentedButtons {
            objectName: "posCustomerMode"
            Layout.fillWidth: true
            options: [
                { value: false, label: PosScreenTexts.previousCustomer, icon: "search" },
                { value: true, label: PosScreenTexts.newCustomer, icon: "add_circle_outline" }
            ]
            currentValue: root.newMode
            onActivated: value => root.newMode = value
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: !root.newMode
            spacing: 12
            SellerSearchField {
                id: searchField
                objectName: "posCustomerSearchField"
                Layout.fillWidth: true
                hint: PosScreenTexts.customerSearchHint
                onTextChanged: search.schedule(text)
                onSubmitted: text => search.search(text)
            }
            NoteBox {
                objectName: "posCustomersNote"
                Layout.fillWidth: true
                visible: root.view && root.view.customersNote !== ""
                text: root.view ? root.view.customersNote : ""
            }
            OpsBusyBar {
                objectName: "posCustomersLoading"
                Layout.fillWidth: true
                visible: search.loading
            }
            ErrorView {
                objectName: "posCustomersError"
                Layout.fillWidth: true
                Layout.preferredHeight: 200
                visible: search.failed
                compact: true
                error: search.error
                retryCallback: () => search.search(searchField.text)
            }
            AppText {
                objectName: "posNoCustomers"
                Layout.fillWidth: true
                visible: !search.failed && !search.loading && search.results.length === 0
                text: PosScreenTexts.noCustomers
                horizontalAlignment: Text.AlignHCenter
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            Repeater {
                model: search.results
                delegate: SoftCard {
                    id: card
                    required property var modelData
                    required property int index
                    readonly property bool picked: root.pos && modelData.id === root.pos.customerId
                    objectName: "posCustomerCard"
                    Layout.fillWidth: true
                    interactive: true
                    padding: 12
                    onClicked: search.pick(card.index)
                    RowLayout {
                        spacing: 12
                        Rectangle {
                            width: 40
                            height: 40
                            radius: 20
                            color: AppColors.alpha(Theme.primary, 0.14)
                            AppText {
                                objectName: "posCustomerInitial"
                                anchors.centerIn: parent
                                text: card.modelData.initial
                                textStyle: "titleMedium"
                                weight: 700
                                color: Theme.primary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                objectName: "posCustomerTitle"
                                Layout.fillWidth: true
                                text: card.modelData.title
                                textStyle: "titleSmall"
                                weight: 700
                                elide: Text.ElideRight
                            }
                            AppText {
                                objectName: "posCustomerSubtitle"
                                Layout.fillWidth: true
                                text: card.modelData.subtitle
                                textStyle: "bodySmall"
                                color: Theme.onSurfaceVariant
                                elide: Text.ElideRight
                            }
                        }
                        AppIcon {
                            objectName: card.picked ? "posCustomerPicked" : "posCustomerChevron"
                            name: card.picked ? "check_circle" : "chevron_left"
                            color: card.picked ? Theme.primary : Theme.onSurfaceVariant
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.newMode
            spacing: 12
            PersianTextField {
                id: nameField
                objectName: "posNewName"
                Layout.fillWidth: true
                kind: FieldKind.Text
                label: PosScreenTexts.nameLabel
                prefixIcon: "person"
                maxLength: 120
                text: root.pos ? root.pos.newName : ""
            }
            PersianTextField {
                id: mobileField
                objectName: "posNewMobile"
                Layout.fillWidth: true
                kind: FieldKind.Mobile
                label: PosScreenTexts.mobileLabel
                hint: PosScreenTexts.mobileHint
                prefixIcon: "phone"
                maxLength: 14
                textInputAction: "done"
                text: root.pos ? root.pos.newMobile : ""
                validator: value => root.view.isMobile(value || "") ? "" : PosScreenTexts.badMobile
                onSubmitted: root.continueNew()
            }
            PrimaryButton {
                objectName: "posNewContinue"
                Layout.fillWidth: true
                label: PosScreenTexts.continueLabel
                icon: "arrow_forward"
                iconAtEnd: true
                onClicked: root.continueNew()
            }
            NoteBox {
                Layout.fillWidth: true
                text: PosScreenTexts.accountNote
            }
        }
    }
}
