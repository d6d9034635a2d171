import QtQuick
import QtQuick.Layouts
import Kelvaro

// Why a purchase of an ad was refused for lack of money: the server's message, the
// amount needed and the wallet, and the way to the payouts page (the button closes the
// sheet with true; the page opens it). The button has the keyboard once the sheet is
// up; Esc closes without going.
ColumnLayout {
    id: root
    objectName: "adShortSheet"
    property var sheet: null
    property string message
    property string required
    property string available
    spacing: 10

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { goButton.forceActiveFocus(Qt.TabFocusReason) }
    }

    AppText {
        objectName: "adShortMessage"
        Layout.fillWidth: true
        visible: text !== ""
        text: root.message
        textStyle: "bodyMedium"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    KeyValueRow {
        objectName: "adShortRequired"
        Layout.fillWidth: true
        Layout.topMargin: 6
        label: "مبلغ لازم"
        value: root.required
        bold: true
    }
    KeyValueRow {
        objectName: "adShortAvailable"
        Layout.fillWidth: true
        label: "موجودی کیف پول"
        value: root.available
    }
    PrimaryButton {
        id: goButton
        objectName: "adShortGo"
        Layout.fillWidth: true
        Layout.topMargin: 12
        icon: "account_balance"
        label: "رفتن به امور مالی و تسویه"
        onClicked: if (root.sheet) root.sheet.closeWith(true)
    }
}
