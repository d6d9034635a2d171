import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The shop request ("/s/register"): the shop's name, natural person or company,
// province and city, landline, national code or company identifier, address,
// description and the acceptance of the seller terms. Once sent, the session is
// refreshed and the locked area shows the pending request; a refusal leaves every
// value in place with the server's messages under their fields.
SellerPage {
    id: root
    objectName: "sellerRegisterScreen"
    title: OnboardingTexts.registerTitle

    property string sellerType: "individual"
    property var province: null
    property var city: null
    property bool termsAccepted: false
    property bool submitting: false
    property var fieldErrors: ({})
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function firstError(key) {
        const list = fieldErrors[key]
        return list && list.length > 0 ? String(list[0]) : ""
    }

    function pickProvince() {
        const life = root.life
        const options = geo.provinces.map(p => ({ value: p.id, label: p.name }))
        Sheets.showOptionsSheet(root, options, OnboardingTexts.province, root.province ? root.province.id : undefined)
            .then(id => {
                if (!life.alive || id === undefined || id === null)
                    return
                root.province = geo.provinces.find(p => p.id === id) || null
                root.city = null
            })
    }

    function pickCity() {
        if (!root.province) {
            Toast.warning(root, OnboardingTexts.chooseProvinceFirst)
            return
        }
        const life = root.life
        const cities = root.province.cities
        const options = cities.map(c => ({ value: c.id, label: c.name }))
        Sheets.showOptionsSheet(root, options, OnboardingTexts.city, root.city ? root.city.id : undefined)
            .then(id => {
                if (!life.alive || id === undefined || id === null)
                    return
                root.city = cities.find(c => c.id === id) || null
            })
    }

    function showTerms() {
        Sheets.showAppSheet(root, termsContent, { title: OnboardingTexts.termsSheetTitle })
    }

    function submit() {
        if (submitting)
            return
        let valid = true
        for (const field of [shopNameField, phoneField, nationalCodeField, addressField, descriptionField])
            valid = field.validate() && valid
        if (!valid)
            return
        if (!root.province || !root.city) {
            Toast.warning(root, OnboardingTexts.chooseProvinceCity)
            return
        }
        if (!root.termsAccepted) {
            Toast.warning(root, OnboardingTexts.mustAcceptTerms)
            return
        }
        submitting = true
        fieldErrors = ({})
        const life = root.life
        form.submit({
            shopName: shopNameField.text,
            type: root.sellerType,
            provinceId: root.province.id,
            cityId: root.city.id,
            phone: phoneField.text,
            nationalCode: nationalCodeField.text,
            address: addressField.text,
            description: descriptionField.text
        }).then(() => {
            if (!life.alive)
                return
            root.submitting = false
            Toast.success(root, OnboardingTexts.registered)
            Router.go("/s/locked")
        }, error => {
            if (!life.alive)
                return
            root.submitting = false
            root.fieldErrors = error && error.fields ? error.fields : ({})
            Toast.error(root, error)
        })
    }

    SellerRegisterForm { id: form }
    ProvinceList { id: geo }

    Component {
        id: termsContent
        TermsSheetContent {}
    }

    ScrollPage {
        objectName: "sellerRegisterPage"
        anchors.fill: parent
        maxContentWidth: 720

        ColumnLayout {
            spacing: 12
            NoteBox {
                objectName: "registerNote"
                Layout.fillWidth: true
                icon: "storefront"
                text: OnboardingTexts.registerNote
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: OnboardingTexts.shopInfo
                textStyle: "titleMedium"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }
            PersianTextField {
                id: shopNameField
                objectName: "registerShopName"
                Layout.fillWidth: true
                label: OnboardingTexts.shopName
                prefixIcon: "store"
                maxLength: 120
                validator: text => form.checkShopName(text)
                errorText: root.firstError("shop_name")
            }
            SegmentedButtons {
                objectName: "registerType"
                Layout.fillWidth: true
                options: [
                    { value: "individual", label: OnboardingTexts.individual, icon: "person" },
                    { value: "company", label: OnboardingTexts.company, icon: "business" }
                ]
                currentValue: root.sellerType
                onActivated: value => root.sellerType = value
            }
            ProgressBar {
                objectName: "registerGeoLoading"
                Layout.fillWidth: true
                visible: geo.loading
                indeterminate: visible
            }
            ErrorView {
                objectName: "registerGeoError"
                Layout.fillWidth: true
                visible: geo.failed
                compact: true
                error: geo.error
                retryCallback: () => geo.retry()
            }
            RowLayout {
                Layout.fillWidth: true
                visible: !geo.loading && !geo.failed
                spacing: 12
                PickerField {
                    objectName: "registerProvince"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    label: OnboardingTexts.province
                    value: root.province ? root.province.name : ""
                    errorText: root.firstError("province_id")
                    onClicked: root.pickProvince()
                }
                PickerField {
                    objectName: "registerCity"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    label: OnboardingTexts.city
                    value: root.city ? root.city.name : ""
                    errorText: root.firstError("city_id")
                    onClicked: root.pickCity()
                }
            }
            PersianTextField {
                id: phoneField
                objectName: "registerPhone"
                Layout.fillWidth: true
                kind: FieldKind.Mobile
                label: OnboardingTexts.phone
                prefixIcon: "phone"
                maxLength: 20
                errorText: root.firstError("phone")
            }
            PersianTextField {
                id: nationalCodeField
                objectName: "registerNationalCode"
                Layout.fillWidth: true
                kind: FieldKind.Number
                label: root.sellerType === "company" ? OnboardingTexts.companyId : OnboardingTexts.nationalCode
                prefixIcon: "badge"
                maxLength: 11
                validator: text => form.checkNationalCode(text)
                errorText: root.firstError("national_code")
            }
            PersianTextField {
                id: addressField
                objectName: "registerAddress"
                Layout.fillWidth: true
                label: OnboardingTexts.address
                prefixIcon: "location_on"
                maxLines: 2
                maxLength: 500
                errorText: root.firstError("address")
            }
            PersianTextField {
                id: descriptionField
                objectName: "registerDescription"
                Layout.fillWidth: true
                label: OnboardingTexts.description
                prefixIcon: "notes"
                maxLines: 3
                maxLength: 2000
                errorText: root.firstError("description")
            }
            // The box, its label and the link to the terms, each answering the pointer
            // where it is drawn: the label ticks the box, the link opens the terms. The
            // pieces flow as words do (right to left here) and wrap between them.
            RowLayout {
                objectName: "registerTerms"
                Layout.fillWidth: true
                spacing: 4
                CheckBox {
                    id: termsBox
                    objectName: "registerTermsBox"
                    checked: root.termsAccepted
                    onToggled: root.termsAccepted = checked
                    Accessible.name: OnboardingTexts.termsBefore + OnboardingTexts.termsLink + OnboardingTexts.termsAfter
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 4
                    AppText {
                        objectName: "registerTermsLabel"
                        text: OnboardingTexts.termsBefore.trim()
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.termsAccepted = !root.termsAccepted
                        }
                    }
                    AppText {
                        objectName: "registerTermsLink"
                        text: OnboardingTexts.termsLink
                        weight: 700
                        color: Theme.primary
                        font.underline: termsLinkTap.containsMouse
                        // Room for the focus ring between the link and the words beside it.
                        leftPadding: 4
                        rightPadding: 4
                        // Tab reaches it; a click, Enter or Space opens the terms.
                        TapLayer {
                            id: termsLinkTap
                            objectName: "registerTermsLinkTap"
                            radius: 6
                            ringOffset: 0
                            tint: Theme.primary
                            accessibleName: OnboardingTexts.termsLink
                            Accessible.role: Accessible.Link
                            onActivated: root.showTerms()
                        }
                    }
                    AppText {
                        objectName: "registerTermsLabel"
                        text: OnboardingTexts.termsAfter.trim()
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.termsAccepted = !root.termsAccepted
                        }
                    }
                }
            }
            AppText {
                objectName: "registerTermsError"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.firstError("accept_terms")
                textStyle: "bodySmall"
                color: Theme.error
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            PrimaryButton {
                objectName: "registerSubmit"
                Layout.fillWidth: true
                Layout.topMargin: 8
                label: OnboardingTexts.submit
                icon: "send"
                loading: root.submitting
                onClicked: root.submit()
            }
        }
    }
}
