import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Rates one seller of the order: the seller (a choice when several wait), five stars
// (5 at first) and an optional comment. The sheet closes with true once sent.
ColumnLayout {
    id: root
    objectName: "sellerReviewForm"
    property var sheet: null
    property string orderNumber
    // [{sellerId, shopName}], never empty.
    property var pending: []
    property var sellerId: pending.length > 0 ? pending[0].sellerId : 0
    property int rating: 5
    property bool busy: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 12

    function submit() {
        if (busy)
            return
        busy = true
        SupportForms.reviewSeller(orderNumber, sellerId, rating, comment.text).then(() => {
            if (!root.life.alive)
                return
            root.busy = false
            Toast.success(root, OrderTexts.ratingSent)
            root.sheet.closeWith(true)
        }, error => {
            if (!root.life.alive)
                return
            root.busy = false
            Toast.error(root, error)
        })
    }

    AppText {
        objectName: "reviewSellerName"
        Layout.fillWidth: true
        visible: root.pending.length === 1
        text: root.pending.length > 0 ? root.pending[0].shopName : ""
        textStyle: "titleMedium"
        horizontalAlignment: Text.AlignHCenter
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.pending.length > 1
        spacing: 4
        SelectField {
            objectName: "reviewSeller"
            Layout.fillWidth: true
            label: OrderTexts.seller
            model: root.pending
            textRole: "shopName"
            valueRole: "sellerId"
            onActivated: root.sellerId = currentValue
        }
    }
    RatingInput {
        objectName: "reviewRating"
        Layout.alignment: Qt.AlignHCenter
        starSize: 34
        value: root.rating
        onChanged: value => root.rating = value
    }
    PersianTextField {
        id: comment
        objectName: "reviewComment"
        Layout.fillWidth: true
        label: OrderTexts.yourComment
        maxLines: 3
    }
    PrimaryButton {
        objectName: "reviewSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: OrderTexts.submitRating
        loading: root.busy
        onClicked: root.submit()
    }
}
