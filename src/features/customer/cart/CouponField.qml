import QtQuick
import QtQuick.Layouts
import Kelvaro

// The cart's coupon: the applied code with its saving and a remove button, or the
// code field with its apply button (and the server's reason when a code did not
// apply). Keeps what was typed when a new cart arrives.
SoftCard {
    id: root
    objectName: "couponField"
    property var coupon
    property bool hasCoupon: false
    property bool busy: false
    readonly property bool applied: hasCoupon && !coupon.hasError
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    shadow: true
    padding: 14

    function apply() {
        const code = Fmt.latinDigits(field.text).trim()
        if (code === "" || busy)
            return
        busy = true
        const context = root
        const life = root.life
        CartController.applyCouponCode(code).then(couponError => {
            if (!life.alive)
                return
            if (couponError !== "") {
                Toast.error(context, couponError)
            } else {
                Toast.success(context, CartTexts.couponSuccess)
                field.text = ""
            }
        }, error => {
            if (life.alive)
                Toast.error(context, error)
        }).then(() => {
            if (life.alive)
                root.busy = false
        })
    }

    function remove() {
        if (busy)
            return
        busy = true
        const context = root
        const life = root.life
        CartController.removeAppliedCoupon().then(() => {}, error => {
            if (life.alive)
                Toast.error(context, error)
        }).then(() => {
            if (life.alive)
                root.busy = false
        })
    }

    Item {
        implicitHeight: root.applied ? appliedView.implicitHeight : inputView.implicitHeight

        RowLayout {
            id: appliedView
            objectName: "couponApplied"
            width: parent.width
            visible: root.applied
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 12
                color: AppColors.alpha(Theme.success, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: "confirmation_number"
                    size: 22
                    color: Theme.success
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                AppText {
                    objectName: "couponAppliedTitle"
                    Layout.fillWidth: true
                    text: root.hasCoupon ? CartTexts.couponApplied(root.coupon.code) : ""
                    textStyle: "titleSmall"
                    weight: 700
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "couponAppliedSaving"
                    text: !root.hasCoupon ? ""
                          : root.coupon.freeShipping ? CartTexts.couponFreeShipping
                          : CartTexts.couponDiscount(root.coupon.discount)
                    textStyle: "labelMedium"
                    color: Theme.success
                }
            }
            Item {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                IconButton {
                    objectName: "couponRemove"
                    anchors.fill: parent
                    visible: !root.busy
                    icon: "close"
                    tooltip: CartTexts.removeCoupon
                    onClicked: root.remove()
                }
                Spinner {
                    anchors.centerIn: parent
                    visible: root.busy
                    width: 18
                    height: 18
                }
            }
        }

        RowLayout {
            id: inputView
            objectName: "couponInput"
            width: parent.width
            visible: !root.applied
            spacing: 10
            PersianTextField {
                id: field
                objectName: "couponCode"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                kind: FieldKind.Iban
                hint: CartTexts.couponHint
                prefixIcon: "confirmation_number"
                errorText: root.hasCoupon && root.coupon.hasError ? root.coupon.error : ""
                textInputAction: "done"
                onSubmitted: root.apply()
            }
            PrimaryButton {
                objectName: "couponApply"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 96
                expand: false
                gradient: false
                buttonHeight: 56
                label: CartTexts.applyCoupon
                loading: root.busy
                enabled: !root.busy
                onClicked: root.apply()
            }
        }
    }
}
