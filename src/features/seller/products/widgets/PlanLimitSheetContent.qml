import QtQuick
import QtQuick.Layouts
import Kelvaro

// A save refused because the shop's plan is full: the server's message, the plan's
// usage when it is known, and the way to a larger plan (the sheet closes with
// "upgrade"; whoever opened it goes on to the plans).
ColumnLayout {
    id: root
    objectName: "planLimitContent"
    property var sheet: null
    property string message
    // "used از limit محصول و پیشنهاد"; empty when the plan or its limit is unknown.
    property string usage
    spacing: 0

    AppIcon {
        objectName: "planLimitIcon"
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 14
        name: "workspace_premium"
        size: 48
        // Amber; on the light sheet a deeper amber, as #F59E0B stands at only 2.1:1 on
        // white, short of the 3:1 an icon needs.
        color: Theme.dark ? "#F59E0B" : "#B45309"
    }
    AppText {
        objectName: "planLimitMessage"
        Layout.fillWidth: true
        text: root.message
        textStyle: "bodyMedium"
        color: Theme.onSurface
        lineHeight: 1.5
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    AppText {
        objectName: "planLimitUsage"
        visible: root.usage !== ""
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: root.usage
        textStyle: "labelLarge"
        weight: 700
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    PrimaryButton {
        objectName: "planLimitUpgrade"
        Layout.fillWidth: true
        Layout.topMargin: 22
        buttonHeight: 50
        label: ProductsTexts.upgradePlan
        onClicked: if (root.sheet) root.sheet.closeWith("upgrade")
    }
}
